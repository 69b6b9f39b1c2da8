#include "moxMruHandler.h"

#include <QKeySequence>
#include <QMenu>

namespace {

// The accelerator character of item Index: 1..9, then A, B, ...
QChar AccelChar(int Index) {
    return Index < 9 ? QChar(u'1' + Index) : QChar(u'A' + (Index - 9));
}

QKeySequence AltShortcut(int Index) {
    const int Key = Index < 9 ? Qt::Key_1 + Index : Qt::Key_A + (Index - 9);
    return QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(Key)));
}

// Takes the handler's items out of Menu (last to first) and schedules their deletion.
void RemoveMruItems(QWidget* Menu) {
    if (!Menu)
        return;
    const auto Actions = Menu->actions();
    for (auto It = Actions.rbegin(); It != Actions.rend(); ++It) {
        if (auto* Item = qobject_cast<TmoxMruMenuItem*>(*It)) {
            Menu->removeAction(Item);
            Item->deleteLater();
        }
    }
}

} // namespace

TmoxMruHandler::TmoxMruHandler(QObject* AOwner) : QObject(AOwner) {
    FList.SetOnChange([this] { BuildMenus(); });
}

TmoxMruHandler::~TmoxMruHandler() {
    FList.SetOnChange(nullptr);
    if (!FList.Saved()) {
        try {
            FList.Save();
        } catch (...) {
            // Nothing can be reported from here; owners save explicitly before destruction.
        }
    }
    ClearMenus();
    if (FOwnChildMenu) {
        if (FMenuItem && FMenuItem->menu<QMenu*>() == FOwnChildMenu)
            FMenuItem->setMenu(static_cast<QMenu*>(nullptr));
        delete FOwnChildMenu.data();
    }
}

void TmoxMruHandler::Add(const QString& FileName) {
    FList.Add(FileName.toStdString());
}

void TmoxMruHandler::LoadMru() {
    FList.Load();
}

void TmoxMruHandler::SaveMru() {
    FList.Save();
}

void TmoxMruHandler::SetIniFileName(const QString& Value) {
    FList.SetIniFileName(Value.toStdString());
}

QStringList TmoxMruHandler::Files() const {
    QStringList Out;
    for (const auto& F : FList.Files())
        Out << QString::fromStdString(F);
    return Out;
}

void TmoxMruHandler::SetMenuItem(QAction* Value) {
    if (FMenuItem)
        disconnect(FMenuItem, &QObject::destroyed, this, nullptr);
    FMenuItem = Value;
    if (Value) {
        connect(Value, &QObject::destroyed, this, [this] { ClearMenus(); });
        ClearMenus();
        BuildMenus();
    }
}

void TmoxMruHandler::SetAsChild(bool Value) {
    if (Value == FAsChild)
        return;
    FAsChild = Value;
    ClearMenus();
    BuildMenus();
}

void TmoxMruHandler::SetDropdownMenu(QMenu* Value) {
    if (FDropdownMenu)
        disconnect(FDropdownMenu, &QObject::destroyed, this, nullptr);
    FDropdownMenu = Value;
    if (Value) {
        connect(Value, &QObject::destroyed, this, [this](QObject* Gone) { ForgetDropdown(Gone); });
        ClearMenus();
        BuildMenus();
    }
}

QMenu* TmoxMruHandler::ParentMenu() const {
    if (!FMenuItem)
        return nullptr;
    for (QObject* Holder : FMenuItem->associatedObjects())
        if (auto* Menu = qobject_cast<QMenu*>(Holder))
            return Menu;
    return nullptr;
}

QMenu* TmoxMruHandler::ChildMenu(bool Create) {
    if (!FMenuItem)
        return nullptr;
    auto* Menu = FMenuItem->menu<QMenu*>();
    if (!Menu && Create) {
        Menu = new QMenu;
        FOwnChildMenu = Menu;
        FMenuItem->setMenu(Menu);
    }
    return Menu;
}

void TmoxMruHandler::ClearMenus() {
    RemoveMruItems(FMenuItem ? FMenuItem->menu<QMenu*>() : nullptr);
    RemoveMruItems(ParentMenu());
    RemoveMruItems(FDropdownMenu);
    for (const auto& Menu : std::as_const(FFilledMenus))
        RemoveMruItems(Menu);
    FFilledMenus.clear();
    // Items whose menus are gone, or that sit in menus the handler no longer knows.
    for (auto* Item : findChildren<TmoxMruMenuItem*>(Qt::FindDirectChildrenOnly)) {
        for (QObject* Holder : Item->associatedObjects())
            if (auto* Widget = qobject_cast<QWidget*>(Holder))
                Widget->removeAction(Item);
        Item->deleteLater();
    }
}

// A menu's destroyed() comes from ~QWidget, when it is a menu no more: nothing of QMenu may be
// asked of it then. The handler's items it held are deleted with the handler or at the next
// rebuild.
void TmoxMruHandler::ForgetDropdown(QObject* Gone) {
    FDropdownMenu.clear();
    FFilledMenus.removeIf([Gone](const QPointer<QWidget>& Menu) {
        return Menu.isNull() || static_cast<QObject*>(Menu.data()) == Gone;
    });
}

TmoxMruMenuItem* TmoxMruHandler::NewMruItem(const QString& Caption, const QString& Hint, int Tag,
                                            const QKeySequence& ShortCut) {
    auto* Item = new TmoxMruMenuItem(Caption, this);
    Item->setStatusTip(Hint);
    Item->setToolTip(Hint);
    Item->setData(Tag);
    Item->setShortcut(ShortCut);
    connect(Item, &QAction::triggered, this, [this, Item] { ItemClick(Item); });
    return Item;
}

void TmoxMruHandler::BuildMenus() {
    if (!FMenuItem && !FDropdownMenu)
        return;
    ClearMenus();
    QMenu* MainMenu = nullptr;
    if (FMenuItem)
        MainMenu = !FAsChild && HasParentMenu() ? ParentMenu() : ChildMenu(true);
    if (MainMenu && !FAsChild && HasParentMenu()) {
        // A separator with a text would be drawn as a section heading.
        auto* Separator = NewMruItem(QString(), {}, -1, {});
        Separator->setSeparator(true);
        MainMenu->addAction(Separator);
    }
    for (std::size_t I = 0; I < FList.Files().size(); ++I) {
        const int Index = static_cast<int>(I);
        const QString Hint = QString::fromStdString(FList.Files()[I]);
        const QString Text = QString::fromStdString(EscapeAmpersands(FList.DisplayText(I)));
        if (MainMenu)
            MainMenu->addAction(NewMruItem(QStringLiteral("&%1 %2").arg(AccelChar(Index), Text),
                                           Hint, Index, AltShortcut(Index)));
        if (FDropdownMenu)
            FDropdownMenu->addAction(NewMruItem(QString::asprintf("%2d ", Index + 1) + Text, Hint,
                                                Index, QKeySequence()));
    }
    if (MainMenu)
        FFilledMenus << MainMenu;
    if (FDropdownMenu)
        FFilledMenus << FDropdownMenu.data();
}

void TmoxMruHandler::ItemClick(QAction* Sender) {
    const int Tag = Sender->data().toInt();
    if (Tag < 0)
        return;
    // Moving the entry to the top rebuilds the menus: Sender leaves its menu but lives on
    // until control is back in the event loop.
    const std::string FileName = FList.Select(static_cast<std::size_t>(Tag));
    if (!FileName.empty() && FOnClick)
        FOnClick(this, QString::fromStdString(FileName));
}
