// The controls that own a menu: the popup button, and the group box that has one for its title.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <functional>

#include "toolbox/internal/ControlObject.h"
#include "toolbox/internal/MenuView.h"

class QKeyEvent;
class QPushButton;

class Popup : public ControlObject {
public:
    ~Popup() override;

    MenuObject& Menu() const { return *fMenu; }
    QMenu* OpenView() const { return fView && fView->isVisible() ? fView.data() : nullptr; }

protected:
    using ControlObject::ControlObject;

    static std::unique_ptr<QPushButton> MakeButton();
    // `button` is the control's widget, or lies inside it.
    void SetUp(QPushButton& button, const QStringList& items, SInt32 value);

    bool HasRange() const override { return true; }
    void ShowValue() override;
    void ShowAccessibleName(const QString& name) override;
    bool FilterInput(QEvent& event) override;
    void OnDispose() override;

private:
    void Open();
    void Choose(MenuItemIndex item);
    // A key that types text chooses the next item that begins with it, as a combo box's keyboard search does. Answers
    // whether the key was one.
    bool TypeAhead(const QKeyEvent& key);
    void SendMenuEvent(UInt32 kind);
    // Shows `chosen`, unless it is null, and keeps the button as it is until the answer, the end of the choice, is
    // called.
    std::function<void()> StartChoice(const QString& chosen);
    // Shows `text` on the button and announces it, unless the button shows it already.
    void ShowText(const QString& text);

    const std::shared_ptr<MenuObject> fMenu = std::make_shared<MenuObject>(kPopupRootMenuID);
    QPointer<MenuView> fView;
    // While the pane handles a choice, the button keeps what it shows, and so it does while the menu is open.
    int fHandlingChoice = 0;
    bool fOpen = false;
    // What has been typed so far, and when the last key came.
    QString fTyped;
    QElapsedTimer fTypedAt;
};

class PopupButton : public Popup {
public:
    explicit PopupButton(const NibWidget& nib);

    UInt32 Features() const override { return 0; }
};

class PopupGroupBox : public Popup {
public:
    explicit PopupGroupBox(const NibWidget& nib);

    OSStatus AccessData(const DataAccess& access) override;

private:
    void Resized() override;
};
