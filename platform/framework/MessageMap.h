/*
 * Builds per-class message tables from macros, each entry holding a kind, a notification code, an
 * id range and a type-erased handler. BEGIN_MESSAGE_MAP opens a static array inside
 * GetThisMessageMap, and each ON_ macro adds one entry followed by a comma. END_MESSAGE_MAP closes
 * the array with a kind None entry and links the table to the base class's GetThisMessageMap.
 * RouteMessage and HasMessageHandler search these tables through the virtual GetMessageMap that
 * DECLARE_MESSAGE_MAP overrides, and MessageArgs carries every kind's inputs plus the one value a
 * handler hands back.
 */
#pragma once
// Message maps: a static table per class of (message, notification code,
// control id, member function), chained to the base class's table. A class
// declares DECLARE_MESSAGE_MAP() and defines its table in its source:
//
//   BEGIN_MESSAGE_MAP(CPackDlg, CDialog)
//       ON_BN_CLICKED(IDC_ADD, &CPackDlg::OnAdd)               // void ()
//       ON_EN_KILLFOCUS(IDC_MOUNT, &CPackDlg::OnKillFocusMount)
//       ON_CBN_SELCHANGE(IDC_SERVICE, &CPackDlg::OnSelChangeService)
//       ON_CONTROL_RANGE(EN_CHANGE, IDC_FIRST, IDC_LAST, &CPackDlg::OnRow) // void (UINT id), every id between
//       ON_NOTIFY(NM_DBLCLK, IDC_LIST, &CPackDlg::OnDblClkList) // void (NMHDR*, LRESULT*)
//       ON_NOTIFY_EX(TTN_NEEDTEXT, 0, &CPackDlg::OnToolTip)     // BOOL (UINT, NMHDR*, LRESULT*)
//       ON_WM_SYSCOMMAND()                                     // void OnSysCommand(UINT, LPARAM)
//       ON_WM_DROPFILES()                                      // void OnDropFiles(HDROP)
//       ON_WM_DEVMODECHANGE()                                  // void OnDevModeChange(LPTSTR)
//   END_MESSAGE_MAP()
//
// The first matching entry of the most derived table handles a message;
// ON_NOTIFY_EX handlers that return FALSE let the search go on.

#include "platform/framework/Window.h"

#include <functional>

// Each kind decides which MessageArgs fields its handler reads. None is the kind of the entry that
// ends each table.
enum class MessageKind
{
    None,
    Command,
    Notify,
    NotifyEx,
    SysCommand,
    DropFiles,
    Paint,
    QueryDragIcon,
    DevModeChange,
};

struct MessageArgs
{
    // The control id; a range handler receives it to tell which control sent the message.
    UINT id = 0;
    UINT code = 0;
    NMHDR* header = nullptr;
    // Passed to notify handlers unchanged, for them to write their answer through.
    LRESULT* result = nullptr;
    UINT command = 0; // system command
    LPARAM param = 0;
    HDROP drop = nullptr;
    // Filled in by the QueryDragIcon handler and read back by whoever routed the message.
    HCURSOR cursor = nullptr;   // answer of a drag-icon query
    char* deviceName = nullptr; // the printer whose settings changed
};

struct MessageMapEntry
{
    // An entry made with {} keeps kind None, which is how END_MESSAGE_MAP ends the table.
    MessageKind kind = MessageKind::None;
    UINT code = 0;
    // firstId and lastId are inclusive; single-id entries set both to that id.
    UINT firstId = 0;
    UINT lastId = 0;
    // Runs the handler on the object; false when an ON_NOTIFY_EX handler declined.
    std::function<bool(CCmdTarget&, MessageArgs&)> handler;

    bool Matches(MessageKind k, UINT c, UINT id) const
    {
        // Kinds other than Command, Notify and NotifyEx match on kind alone. So in a table chain,
        // the first SysCommand, Paint or similar entry takes every such message, whatever code and
        // id are passed.
        if (kind != k)
            return false;
        if (k == MessageKind::Command || k == MessageKind::Notify || k == MessageKind::NotifyEx)
            return code == c && id >= firstId && id <= lastId;
        return true;
    }

    template <class T>
    static MessageMapEntry Command(UINT code, UINT id, void (T::*fn)())
    {
        // The handler casts the target to T, so it may run only on an object of the class whose
        // table holds the entry, or of one derived from it. It returns true, so a plain handler
        // ends the search.
        return {MessageKind::Command, code, id, id, [fn](CCmdTarget& t, MessageArgs&) {
                    (static_cast<T&>(t).*fn)();
                    return true;
                }};
    }
    template <class T>
    static MessageMapEntry CommandRange(UINT code, UINT first, UINT last, void (T::*fn)(UINT))
    {
        // Passes the matching id, the only way a range handler learns which control sent the
        // message.
        return {MessageKind::Command, code, first, last, [fn](CCmdTarget& t, MessageArgs& a) {
                    (static_cast<T&>(t).*fn)(a.id);
                    return true;
                }};
    }
    template <class T>
    static MessageMapEntry Notify(UINT code, UINT id, void (T::*fn)(NMHDR*, LRESULT*))
    {
        return {MessageKind::Notify, code, id, id, [fn](CCmdTarget& t, MessageArgs& a) {
                    (static_cast<T&>(t).*fn)(a.header, a.result);
                    return true;
                }};
    }
    template <class T>
    static MessageMapEntry NotifyEx(UINT code, UINT id, BOOL (T::*fn)(UINT, NMHDR*, LRESULT*))
    {
        return {MessageKind::NotifyEx, code, id, id, [fn](CCmdTarget& t, MessageArgs& a) {
                    // FALSE from the member becomes false, letting the search go on to later
                    // entries and base tables.
                    return (static_cast<T&>(t).*fn)(a.id, a.header, a.result) != FALSE;
                }};
    }
    template <class T>
    static MessageMapEntry SysCommand(void (T::*fn)(UINT, LPARAM))
    {
        // Code and ids stay 0; Matches does not check them for this kind.
        return {MessageKind::SysCommand, 0, 0, 0, [fn](CCmdTarget& t, MessageArgs& a) {
                    (static_cast<T&>(t).*fn)(a.command, a.param);
                    return true;
                }};
    }
    template <class T>
    static MessageMapEntry DropFiles(void (T::*fn)(HDROP))
    {
        return {MessageKind::DropFiles, 0, 0, 0, [fn](CCmdTarget& t, MessageArgs& a) {
                    (static_cast<T&>(t).*fn)(a.drop);
                    return true;
                }};
    }
    template <class T>
    static MessageMapEntry Paint(void (T::*fn)())
    {
        return {MessageKind::Paint, 0, 0, 0, [fn](CCmdTarget& t, MessageArgs&) {
                    (static_cast<T&>(t).*fn)();
                    return true;
                }};
    }
    template <class T>
    static MessageMapEntry QueryDragIcon(HCURSOR (T::*fn)())
    {
        return {MessageKind::QueryDragIcon, 0, 0, 0, [fn](CCmdTarget& t, MessageArgs& a) {
                    // The only handler that answers through args: the cursor goes into a.cursor
                    // for the caller.
                    a.cursor = (static_cast<T&>(t).*fn)();
                    return true;
                }};
    }
};

// A printer's settings changed (void OnDevModeChange(LPTSTR deviceName)).
template <class T>
MessageMapEntry DevModeChangeEntry(void (T::*fn)(char*))
{
    // Built the same way as the member factories; ON_WM_DEVMODECHANGE uses it.
    return {MessageKind::DevModeChange, 0, 0, 0, [fn](CCmdTarget& t, MessageArgs& a) {
                (static_cast<T&>(t).*fn)(a.deviceName);
                return true;
            }};
}

struct MessageMap
{
    // A function rather than a table pointer, so each class's table is reached through its own
    // function-local static.
    const MessageMap* (*base)();    // the base class's table, or null
    const MessageMapEntry* entries; // ends with an entry of kind None
};

// Routes a message through target's tables; true when a handler took it.
bool RouteMessage(CCmdTarget& target, MessageKind kind, MessageArgs& args);
// Whether target's tables have an entry for the message.
bool HasMessageHandler(const CCmdTarget& target, MessageKind kind, UINT code, UINT id);

// Ends in protected:, so members declared right after the macro are protected.
#define DECLARE_MESSAGE_MAP()                                                                                          \
public:                                                                                                                \
    static const MessageMap* GetThisMessageMap();                                                                      \
    const MessageMap* GetMessageMap() const override;                                                                  \
                                                                                                                       \
protected:

// Defines both functions and opens GetThisMessageMap's body and its array; the ON_ macros fill the
// array and END_MESSAGE_MAP closes both. The ON_ macros rely on the names ThisClass and
// TheBaseClass.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const MessageMap* theClass::GetMessageMap() const                                                                  \
    {                                                                                                                  \
        return GetThisMessageMap();                                                                                    \
    }                                                                                                                  \
    const MessageMap* theClass::GetThisMessageMap()                                                                    \
    {                                                                                                                  \
        using ThisClass = theClass;                                                                                    \
        using TheBaseClass = baseClass;                                                                                \
        static const MessageMapEntry entries[] = {

// Appends the terminating entry and points the map at the base class's table, so the base must
// declare a message map too. Both statics are built once, on the first call.
#define END_MESSAGE_MAP()                                                                                              \
    MessageMapEntry                                                                                                    \
    {}                                                                                                                 \
    }                                                                                                                  \
    ;                                                                                                                  \
    static_assert(sizeof(ThisClass) > 0, "an empty map names no handler");                                             \
    static const MessageMap map{&TheBaseClass::GetThisMessageMap, entries};                                            \
    return &map;                                                                                                       \
    }

#define ON_CONTROL(code, id, fn) MessageMapEntry::Command<ThisClass>(code, id, fn),
#define ON_CONTROL_RANGE(code, first, last, fn) MessageMapEntry::CommandRange<ThisClass>(code, first, last, fn),
// Commands share the BN_CLICKED code with button clicks, so ON_COMMAND and ON_BN_CLICKED for one
// id make the same kind of entry, and the first one in the table wins.
#define ON_COMMAND(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_COMMAND_RANGE(first, last, fn) ON_CONTROL_RANGE(BN_CLICKED, first, last, fn)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_NOTIFY(code, id, fn) MessageMapEntry::Notify<ThisClass>(code, id, fn),
#define ON_NOTIFY_EX(code, id, fn) MessageMapEntry::NotifyEx<ThisClass>(code, id, fn),
// These macros name the member themselves, so the class must declare one of exactly that name and
// signature, or the map fails to compile.
#define ON_WM_SYSCOMMAND() MessageMapEntry::SysCommand<ThisClass>(&ThisClass::OnSysCommand),
#define ON_WM_PAINT() MessageMapEntry::Paint<ThisClass>(&ThisClass::OnPaint),
#define ON_WM_QUERYDRAGICON() MessageMapEntry::QueryDragIcon<ThisClass>(&ThisClass::OnQueryDragIcon),
#define ON_WM_DROPFILES() MessageMapEntry::DropFiles<ThisClass>(&ThisClass::OnDropFiles),
#define ON_WM_DEVMODECHANGE() DevModeChangeEntry<ThisClass>(&ThisClass::OnDevModeChange),
