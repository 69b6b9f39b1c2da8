#pragma once
// The recent-files component: offers the files of a TMruList as items of a main menu (after
// an anchor item, or below it as a submenu) and of a drop-down menu, moves a chosen file to
// the top and hands it to its owner, and keeps the list in a section of an INI file.
//
// Main-menu items read "&1 <name>" ... "&9 <name>", "&A <name>" ... with the shortcuts
// Alt+1 ... Alt+9, Alt+A ...; drop-down items read " 1 <name>" ... without shortcuts. Each
// item's status tip is the full file name. Every change of the list rebuilds all items; items
// of an earlier build are taken out of their menus at once and deleted once control is back
// in the event loop, so an item whose click caused the rebuild stays valid while the click
// is handled.
#include "MruList.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

// The class of every item the handler creates (separator included): the handler recognises
// its own items by it.
class TmoxMruMenuItem : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;
};

class TmoxMruHandler : public QObject {
    Q_OBJECT
public:
    // Sender is the handler itself.
    using TmoxMruClickEvent = std::function<void(TmoxMruHandler* Sender, const QString& AFileName)>;

    explicit TmoxMruHandler(QObject* AOwner = nullptr);
    // Saves the list when it changed since it was last loaded or saved; a failure is not
    // reported. Owners call SaveMru themselves before destruction to learn of a failure.
    ~TmoxMruHandler() override;

    // Puts FileName at the top (an earlier entry in any letter case is removed) and drops the
    // oldest entries beyond Count. An empty name does nothing. No file test happens here.
    void Add(const QString& FileName);
    // Reads the list from section IniSection of IniFileName (both must be set).
    void LoadMru();
    // Replaces the section with the settings and files; raises EFileError naming the file
    // when the file cannot be written, before anything of the section is erased.
    void SaveMru();

    // The anchor item; its parent menu receives the items (or the item itself a submenu).
    QAction* MenuItem() const { return FMenuItem; }
    void SetMenuItem(QAction* Value);
    bool AsChild() const { return FAsChild; }
    void SetAsChild(bool Value);
    QMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(QMenu* Value);
    // Capacity, clamped to 4..20.
    int Count() const { return FList.Count(); }
    void SetCount(int Value) { FList.SetCount(Value); }
    TmoxPathView PathView() const { return FList.PathView(); }
    void SetPathView(TmoxPathView Value) { FList.SetPathView(Value); }
    // Target length of shortened captions, clamped to 20..80.
    int ShortLen() const { return FList.ShortLen(); }
    void SetShortLen(int Value) { FList.SetShortLen(Value); }
    QString IniFileName() const { return QString::fromStdString(FList.IniFileName()); }
    // A different name is stored and the list is loaded from it.
    void SetIniFileName(const QString& Value);
    QString IniSection() const { return QString::fromStdString(FList.IniSection()); }
    void SetIniSection(const QString& Value) { FList.SetIniSection(Value.toStdString()); }
    void SetOnClick(TmoxMruClickEvent Value) { FOnClick = std::move(Value); }

    // The file names, most recent first.
    QStringList Files() const;
    const TMruList& List() const { return FList; }

private:
    void ClearMenus();
    // Drops every reference to the drop-down menu, which is being destroyed.
    void ForgetDropdown(QObject* Gone);
    void BuildMenus();
    bool HasParentMenu() const { return ParentMenu() != nullptr; }
    // The menu that holds MenuItem, or null.
    QMenu* ParentMenu() const;
    // MenuItem's submenu, made when Create is set and it has none.
    QMenu* ChildMenu(bool Create);
    void ItemClick(QAction* Sender);
    TmoxMruMenuItem* NewMruItem(const QString& Caption, const QString& Hint, int Tag,
                                const QKeySequence& ShortCut);

    TMruList FList;
    QPointer<QAction> FMenuItem;
    QPointer<QMenu> FDropdownMenu;
    bool FAsChild = false;
    TmoxMruClickEvent FOnClick;
    // Menus that received items of the last build (an anchor's menu may outlive the anchor).
    QList<QPointer<QWidget>> FFilledMenus;
    // The submenu made for AsChild when the anchor had none.
    QPointer<QMenu> FOwnChildMenu;
};
