// What the dialog does when a signal tells it to end: it leaves as a Cancel leaves, so that what its device tools have
// started ends with them, and nothing is printed or remembered for the signal; then it ends by that signal, so that
// its parent sees that it was ended, as it would without all this.
#pragma once

// From here on SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE and SIGALRM no longer end the program at once: the first of
// them leaves the event loops, the nested ones of alerts included, once the program gets back to one, and a nested
// loop that starts after it returns at once; a wait for a device tool's answer ends at once too. One that the program
// was started with ignored stays ignored. Needs the QCoreApplication; called once, before the first child is started,
// since until then there is nothing that the signal's own action would leave behind. Raises a DialogError, and
// catches none of them, where it has no descriptors for what wakes the loops.
void CatchEndingSignals();

inline constexpr char kCannotCatchEndingSignals[] = "The signals that end the dialog cannot be caught: ";

// The signal that has come, or 0.
int EndingSignal() noexcept;

// For the end of the program, once it has left as a normal end leaves: ends it by the signal that has come, with its
// default action. Returns only when none has come.
void EndByEndingSignal() noexcept;
