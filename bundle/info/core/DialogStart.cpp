/*
 * Remembers for each window that its dialog has begun; an entry's presence is the answer, and its
 * value goes unread.
 */
#include "info/core/DialogStart.h"

#include "info/core/WindowKept.h"

namespace {

// The windows whose dialogs have begun.
WindowKept<bool>& GetBegunDialogs() {
    static WindowKept<bool> dialogs;
    return dialogs;
}

}  // namespace

bool HasDialogBegun(WindowRef window) { return GetBegunDialogs().Find(window) != nullptr; }

void NoteDialogBegun(WindowRef window) { GetBegunDialogs().Keep(window, true); }
