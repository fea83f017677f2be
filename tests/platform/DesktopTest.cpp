// The message queue, the clipboard's memory blocks and a list view's
// scrolling, on the headless backend.
#include "platform/framework/Clipboard.h"
#include "platform/framework/Controls.h"
#include "platform/framework/MessageQueue.h"
#include "platform/framework/Object.h"
#include "platform/headless/HeadlessUi.h"
#include "tests/platform/TestDialogs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// With PM_NOREMOVE the queued function stays in the queue. PM_REMOVE takes it out, and only
// DispatchMessage runs it.
TEST(MessageQueue, PeekingLeavesTheMessageAndRemovingTakesIt)
{
    HeadlessUi ui;
    int ran = 0;
    ui.QueueEvent([&] { ++ran; });
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(1u, ui.EventsWaiting());
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(0u, ui.EventsWaiting());
    EXPECT_EQ(0, ran); // taken, not yet run
    EXPECT_TRUE(TranslateMessage(&msg));
    DispatchMessage(&msg);
    EXPECT_EQ(1, ran);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0)); // nothing can come: no wait
}

TEST(Clipboard, BlocksBelongToTheClipboardOnlyOnceItTakesThem)
{
    HeadlessUi ui;
    // GlobalUnlock answers FALSE once the last lock is released. SetClipboardData accepts a block
    // only while the clipboard is open and only for CF_TEXT, and it answers null when it refuses.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(4u, GlobalSize(block));
    std::memcpy(GlobalLock(block), "abc", 4);
    EXPECT_FALSE(GlobalUnlock(block));                    // no lock left
    EXPECT_EQ(nullptr, SetClipboardData(CF_TEXT, block)); // not open: the caller keeps it
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));           // one opener at a time
    EXPECT_EQ(nullptr, SetClipboardData(2, block)); // plain text only
    EXPECT_NE(nullptr, SetClipboardData(CF_TEXT, block));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    auto held = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
    ASSERT_NE(nullptr, held);
    EXPECT_STREQ("abc", static_cast<const char*>(GlobalLock(held)));
    GlobalUnlock(held);
    // A second CloseClipboard answers FALSE. The text stays readable through ui.ClipboardText and
    // stays available after closing.
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ("abc", ui.ClipboardText());
    EXPECT_FALSE(EmptyClipboard()); // not open
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(2));
}

TEST(ListScrolling, EnsureVisibleScrollsAsLittleAsNeeded)
{
    HeadlessUi ui;
    TestDlg dlg;
    auto d = ui.Open(dlg);
    CListCtrl& list = dlg.m_list;
    list.DeleteAllItems();
    for (int i = 0; i < 30; ++i)
        list.InsertItem(i, "row");
    // With 5 rows per page, showing item 5 from top 0 moves the top to 1 (5 - 5 + 1). Item 20 puts
    // the top at 16, so it is the last row shown. Item 10, above the page, becomes the top. Items
    // 30 and -1 do not exist, so EnsureVisible answers FALSE and the top stays at 25.
    ui.SetListRowsPerPage(5);
    struct Case
    {
        int item;
        BOOL shown;
        int top;
    };
    const Case cases[] = {
        {3, TRUE, 0},                                     // shown already
        {4, TRUE, 0},    {5, TRUE, 1},                    // one below: one row down
        {20, TRUE, 16},  {16, TRUE, 16},  {10, TRUE, 10}, // above: it comes first
        {29, TRUE, 25},  {30, FALSE, 25},                 // no such item: nothing moves
        {-1, FALSE, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, list.EnsureVisible(c.item, FALSE)) << c.item;
        EXPECT_EQ(c.top, list.GetTopIndex()) << c.item;
    }
    EXPECT_EQ(5, list.GetCountPerPage());
}

class MadeByName : public CObject
{
    DECLARE_DYNCREATE(MadeByName)
};
IMPLEMENT_DYNCREATE(MadeByName, CObject)

class KnownOnly : public CObject
{
    DECLARE_DYNAMIC(KnownOnly)
};
IMPLEMENT_DYNAMIC(KnownOnly, CObject)

TEST(RuntimeClass, OnlyDynCreateClassesAreMadeFromTheirRecord)
{
    // Only a class declared DECLARE_DYNCREATE can be made from its runtime class record. KnownOnly
    // is only DECLARE_DYNAMIC, so its CreateObject answers null, while IsKindOf still works for
    // it. The object made here is owned by the test, hence the delete.
    CObject* made = RUNTIME_CLASS(MadeByName)->CreateObject();
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(MadeByName)));
    delete made;
    EXPECT_EQ(nullptr, RUNTIME_CLASS(KnownOnly)->CreateObject());
    const KnownOnly known;
    EXPECT_TRUE(known.IsKindOf(RUNTIME_CLASS(KnownOnly)));
    EXPECT_STREQ("MadeByName", RUNTIME_CLASS(MadeByName)->m_lpszClassName);
}

} // namespace
