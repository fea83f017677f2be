/*
 * Tests the window helpers: swapping the view in a splitter pane, finding the main window's active
 * frame and its rectangle, and creating and docking flat tool bars. Each test builds real frame,
 * splitter, document and bar objects on a headless user interface and checks what the helpers
 * leave behind. The splitter fixture gives a document three views, so the tests can check when
 * that document is deleted with its views. The tool bar tests read button layouts that the suite
 * registers once, before any of its tests run.
 */
#include "common/WindowHelpers.h"

#include "platform/framework/Afx.h"
#include "platform/framework/FrameWnd.h"
#include "platform/headless/HeadlessUi.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A document that says when it has gone.
class JobDocument : public CDocument
{
public:
    // The flag is a reference because the document deletes itself along with its last view. After
    // that, the flag is the only thing a test can still read, so it must outlive the document.
    explicit JobDocument(bool& gone) : gone_(gone) { gone_ = false; }
    ~JobDocument() override { gone_ = true; }

private:
    bool& gone_;
};

// DECLARE_DYNCREATE lets a splitter build this view from RUNTIME_CLASS, both at setup and when a
// helper replaces a pane.
class ListView : public CView
{
    DECLARE_DYNCREATE(ListView)
};
IMPLEMENT_DYNCREATE(ListView, CView)

class DetailView : public CView
{
    DECLARE_DYNCREATE(DetailView)
};
IMPLEMENT_DYNCREATE(DetailView, CView)

class SummaryView : public DetailView
{
    // SummaryView derives from DetailView, so IsKindOf(DetailView) holds for it. The last no-op
    // test relies on this.
    DECLARE_DYNCREATE(SummaryView)
};
IMPLEMENT_DYNCREATE(SummaryView, DetailView)

CRect WindowRect(CWnd* w)
{
    CRect r;
    // The rectangle is in screen coordinates, so every pane and bar rectangle includes the frame's
    // offset of (100, 50).
    w->GetWindowRect(&r);
    return r;
}

// A frame on the screen at (100, 50), 800 x 600, split 2 x 2: list and
// detail views of one document above, a list view and a nested splitter
// below.
class FrameHelpersTest : public ::testing::Test
{
protected:
    // The sizes fill the 800 x 600 frame with splitter bars of 7: 300 + 7 + 493 = 800 across and
    // 200 + 7 + 393 = 600 down. The document is created with new and never deleted here, because
    // its views own it.
    void SetUp() override
    {
        ASSERT_TRUE(frame_.Create(nullptr, "Jobs", WS_OVERLAPPEDWINDOW, CRect(100, 50, 900, 650)));
        ASSERT_TRUE(splitter_.CreateStatic(&frame_, 2, 2));
        document_ = new JobDocument(documentGone_);
        CCreateContext context;
        context.m_pCurrentDoc = document_;
        ASSERT_TRUE(splitter_.CreateView(0, 0, RUNTIME_CLASS(ListView), CSize(300, 200), &context));
        ASSERT_TRUE(splitter_.CreateView(0, 1, RUNTIME_CLASS(DetailView), CSize(493, 200), &context));
        ASSERT_TRUE(splitter_.CreateView(1, 0, RUNTIME_CLASS(ListView), CSize(300, 393), &context));
        // The nested splitter takes the id of pane (1, 1), so the outer splitter reports it as
        // that pane. Pane(1, 1) is therefore null, because the cast to CView fails.
        ASSERT_TRUE(nested_.CreateStatic(&splitter_, 1, 1, WS_CHILD | WS_VISIBLE, splitter_.IdFromRowCol(1, 1)));
    }
    void TearDown() override
    {
        // Destroying the frame destroys every view, and the last view to go deletes the document,
        // which the next line checks.
        frame_.DestroyWindow();
        EXPECT_TRUE(documentGone_); // its last view went
    }

    // dynamic_cast gives null for a pane that is a splitter and for a pane that does not exist.
    CView* Pane(int row, int column) { return dynamic_cast<CView*>(splitter_.GetPane(row, column)); }
    bool HasView(CView* view) const
    {
        const auto& views = document_->Views();
        return std::find(views.begin(), views.end(), view) != views.end();
    }

    // ui_ is declared first, so it is constructed before the windows and destroyed after them.
    HeadlessUi ui_;
    CFrameWnd frame_;
    CSplitterWnd splitter_;
    CSplitterWnd nested_;
    JobDocument* document_ = nullptr;
    bool documentGone_ = false;
};

TEST_F(FrameHelpersTest, PanesAreNumberedByRowAndColumn)
{
    // The ids are 0xE900 + 16 * row + column; for example, (2, 3) gives 0xE900 + 0x20 + 3 =
    // 0xE923.
    EXPECT_EQ(0xE900, splitter_.IdFromRowCol(0, 0));
    EXPECT_EQ(0xE901, splitter_.IdFromRowCol(0, 1));
    EXPECT_EQ(0xE910, splitter_.IdFromRowCol(1, 0));
    EXPECT_EQ(0xE923, splitter_.IdFromRowCol(2, 3));
    EXPECT_EQ(0xE901, Pane(0, 1)->GetDlgCtrlID());
    EXPECT_TRUE(Pane(0, 1)->IsKindOf(RUNTIME_CLASS(DetailView)));
    EXPECT_EQ(&nested_, splitter_.GetPane(1, 1));
    EXPECT_EQ(nullptr, splitter_.GetPane(2, 0));
    // The second pane of a row starts after the first and a bar of 7.
    EXPECT_EQ(CRect(100 + 307, 50, 100 + 307 + 493, 250), WindowRect(Pane(0, 1)));
    // A pane's parent frame is found through the splitter, which is its direct parent.
    EXPECT_EQ(&frame_, Pane(0, 1)->GetParentFrame());
}

TEST_F(FrameHelpersTest, TheNewViewTakesTheOldPlaceAndDocumentWhichSurvives)
{
    CView* list = Pane(0, 0);
    CView* detail = Pane(0, 1);
    const CRect place = WindowRect(detail);
    // The list view is made active so that the test can check the replacement does not take the
    // focus from it.
    frame_.SetActiveView(list);
    ReplaceSplitterView(splitter_, 0, 1, RUNTIME_CLASS(ListView));

    CView* replaced = Pane(0, 1);
    ASSERT_NE(nullptr, replaced);
    EXPECT_TRUE(replaced->IsKindOf(RUNTIME_CLASS(ListView)));
    EXPECT_EQ(0xE901, replaced->GetDlgCtrlID());
    EXPECT_EQ(place, WindowRect(replaced));
    EXPECT_FALSE(documentGone_);
    EXPECT_EQ(document_, replaced->GetDocument());
    EXPECT_TRUE(HasView(replaced));
    // The three views are the two list views and the replacement, so the detail view is no longer
    // counted.
    EXPECT_EQ(3u, document_->Views().size()); // the old view has left it
    EXPECT_TRUE(document_->m_bAutoDelete);    // the flag is back
    EXPECT_EQ(list, frame_.GetActiveView());  // the old one was not active
    // The helper gives the new view exactly one initial update.
    EXPECT_EQ(1, replaced->m_nInitialUpdates);
    EXPECT_TRUE(frame_.IsWindowVisible());
}

TEST_F(FrameHelpersTest, TheNewViewBecomesActiveWhenTheOldOneWasOrNoneWas)
{
    // The replaced pane is active here, so its successor should take over as the active view.
    frame_.SetActiveView(Pane(0, 1));
    ReplaceSplitterView(splitter_, 0, 1, RUNTIME_CLASS(SummaryView));
    EXPECT_EQ(Pane(0, 1), frame_.GetActiveView());
    EXPECT_TRUE(frame_.GetActiveView()->IsKindOf(RUNTIME_CLASS(SummaryView)));

    // When no view is active, the replacement becomes active as well.
    frame_.SetActiveView(nullptr);
    ReplaceSplitterView(splitter_, 1, 0, RUNTIME_CLASS(DetailView));
    EXPECT_EQ(Pane(1, 0), frame_.GetActiveView());
    EXPECT_TRUE(Pane(1, 0)->IsKindOf(RUNTIME_CLASS(DetailView)));
}

TEST_F(FrameHelpersTest, NothingHappensForAPaneWithoutAViewOrWithOneOfTheClass)
{
    CView* list = Pane(0, 0);
    CView* detail = Pane(0, 1);
    ReplaceSplitterView(splitter_, 0, 0, RUNTIME_CLASS(ListView)); // the same class
    ReplaceSplitterView(splitter_, 0, 1, RUNTIME_CLASS(CView));    // a base of its class
    ReplaceSplitterView(splitter_, 1, 1, RUNTIME_CLASS(ListView)); // a splitter, not a view
    ReplaceSplitterView(splitter_, 3, 0, RUNTIME_CLASS(ListView)); // no such pane
    EXPECT_EQ(list, Pane(0, 0));
    EXPECT_EQ(detail, Pane(0, 1));
    EXPECT_EQ(&nested_, splitter_.GetPane(1, 1));
    // A call that does nothing must not run an initial update either.
    EXPECT_EQ(0, list->m_nInitialUpdates);

    // A summary is a detail view: asking for a detail view keeps it.
    ReplaceSplitterView(splitter_, 0, 1, RUNTIME_CLASS(SummaryView));
    // The summary view replaces the detail view here; the next call asks for its base class and
    // keeps it.
    CView* summary = Pane(0, 1);
    ReplaceSplitterView(splitter_, 0, 1, RUNTIME_CLASS(DetailView));
    EXPECT_EQ(summary, Pane(0, 1));
}

// This test builds its own single-pane frame, so the document's only view can be destroyed
// directly.
TEST(FrameModel, ADocumentGoesWithItsLastViewUnlessKept)
{
    HeadlessUi ui;
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Jobs", 0, CRect(0, 0, 400, 300)));
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&frame, 1, 1));
    bool gone = false;
    auto* document = new JobDocument(gone);
    CCreateContext context;
    context.m_pCurrentDoc = document;
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(DetailView), CSize(400, 300), &context));

    // Replacing its only view keeps it.
    ReplaceSplitterView(splitter, 0, 0, RUNTIME_CLASS(ListView));
    EXPECT_FALSE(gone);
    // Only the replacement is counted now, so destroying it leaves the document with no view.
    ASSERT_EQ(1u, document->Views().size());
    // Destroying that view takes it along.
    EXPECT_TRUE(splitter.GetPane(0, 0)->IsKindOf(RUNTIME_CLASS(ListView)));
    // After this call the document is deleted, so the test reads only the flag and never the
    // pointer.
    static_cast<CView*>(splitter.GetPane(0, 0))->DestroyWindow();
    EXPECT_TRUE(gone);
    EXPECT_EQ(nullptr, splitter.GetPane(0, 0));
}

// ---- The main window's frame ----

class FramesApp : public CWinApp
{
public:
    FramesApp() : CWinApp("Frames") {}
};

const DialogTemplate& MainDialogTemplate()
{
    // The template is built once and kept static, because the dialog refers to it. The dialog is
    // only constructed, never created as a window, and serves only as a main window that is not a
    // frame.
    static const DialogTemplate t{800,
                                  "Main",
                                  {0, 0, 100, 50},
                                  DS_MODALFRAME | WS_CAPTION,
                                  "MS Sans Serif",
                                  8,
                                  {{IDOK, ControlKind::DefPushButton, "OK", {10, 10, 50, 14}}}};
    return t;
}

TEST(GetMainActiveFrame, NoneWhileTheMainWindowIsADialog)
{
    HeadlessUi ui;
    FramesApp app;
    // The rectangle is preset so that the test can see the helper leaves it unchanged when there
    // is no frame.
    CRect rect(1, 2, 3, 4);
    EXPECT_EQ(nullptr, GetMainActiveFrame()); // no main window
    CDialog dialog(MainDialogTemplate());
    app.m_pMainWnd = &dialog;
    EXPECT_EQ(nullptr, GetMainActiveFrame());
    GetMainActiveFrameRect(rect);
    EXPECT_EQ(CRect(1, 2, 3, 4), rect); // left as it was
    // The dialog is destroyed before the app, so the app must not keep pointing at it.
    app.m_pMainWnd = nullptr;
}

TEST(GetMainActiveFrame, TheMainFrameOrItsActiveChild)
{
    HeadlessUi ui;
    FramesApp app;
    CFrameWnd single;
    ASSERT_TRUE(single.Create(nullptr, "One", 0, CRect(10, 20, 410, 320)));
    app.m_pMainWnd = &single;
    EXPECT_EQ(&single, GetMainActiveFrame());
    CRect rect;
    GetMainActiveFrameRect(rect);
    EXPECT_EQ(CRect(10, 20, 410, 320), rect);

    // This part moves from a single-document frame to an MDI frame whose active child the helper
    // must find.
    CMDIFrameWnd main;
    ASSERT_TRUE(main.Create(nullptr, "Many", 0, CRect(0, 0, 1000, 800)));
    app.m_pMainWnd = &main;
    EXPECT_EQ(&main, GetMainActiveFrame()); // no child yet
    CMDIChildWnd first;
    CMDIChildWnd second;
    ASSERT_TRUE(first.Create("First", CRect(0, 0, 500, 400), &main));
    ASSERT_TRUE(second.Create("Second", CRect(30, 40, 530, 440), &main));
    // The child created last is the active one.
    EXPECT_EQ(&second, GetMainActiveFrame());
    GetMainActiveFrameRect(rect);
    EXPECT_EQ(CRect(30, 40, 530, 440), rect); // on the screen: the main frame is at (0, 0)
    main.MDIActivate(&first);
    EXPECT_EQ(&first, GetMainActiveFrame());
    // The test expects the main frame, not the remaining second child, once the active child is
    // destroyed.
    first.DestroyWindow();
    EXPECT_EQ(&main, GetMainActiveFrame());
    app.m_pMainWnd = nullptr;
}

// ---- Tool bars and docking ----

class BarsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The two layouts use 16 x 15 images. In the id lists, 0 marks a separator, so 300 has
        // three buttons and a separator and 310 has two buttons.
        AfxRegisterToolBar(300, {16, 15, {100, 101, 0, 102}});
        AfxRegisterToolBar(310, {16, 15, {200, 201}});
    }
    void SetUp() override
    {
        ASSERT_TRUE(frame_.Create(nullptr, "Jobs", WS_OVERLAPPEDWINDOW, CRect(100, 50, 900, 650)));
        // Docking is enabled on every side, which DockToolBar needs before it can dock a bar.
        frame_.EnableDocking(CBRS_ALIGN_ANY);
    }

    HeadlessUi ui_;
    CFrameWnd frame_;
};

TEST_F(BarsTest, AFlatToolBarGetsItsButtonsAndStyles)
{
    CToolBar bar;
    // The alignment bit CBRS_TOP moves out of the window style into the bar style, alongside the
    // extra bar styles. The window style gains TBSTYLE_FLAT.
    ASSERT_TRUE(CreateFlatToolBar(&frame_, bar, AFX_IDW_TOOLBAR, 300, WS_CHILD | WS_VISIBLE | CBRS_TOP,
                                  CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    EXPECT_EQ(CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC, bar.GetBarStyle());
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, bar.GetStyle());
    EXPECT_EQ(static_cast<int>(AFX_IDW_TOOLBAR), bar.GetDlgCtrlID());
    EXPECT_EQ(&frame_, bar.GetParent());
    ASSERT_EQ(4, bar.GetCount());
    EXPECT_EQ(100u, bar.GetItemID(0));
    EXPECT_EQ(0u, bar.GetItemID(2)); // a separator
    EXPECT_EQ(102u, bar.GetItemID(3));

    // Without a resource id the control id names the resource.
    CToolBar second;
    // With a resource id of 0, the control id 310 chooses the button layout.
    ASSERT_TRUE(CreateFlatToolBar(&frame_, second, 310, 0, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));
    EXPECT_EQ(201u, second.GetItemID(1));
    EXPECT_EQ(CBRS_TOP, second.GetBarStyle());
}

TEST_F(BarsTest, AFailedCreationOrLoadGivesFalse)
{
    CToolBar bar;
    // A failed load leaves the bar with neither the flat style nor the requested bar styles.
    EXPECT_FALSE(CreateFlatToolBar(&frame_, bar, 320, 0, WS_CHILD | WS_VISIBLE, CBRS_TOOLTIPS)); // no resource 320
    EXPECT_EQ(0, bar.GetCount());
    EXPECT_EQ(0u, bar.GetStyle() & TBSTYLE_FLAT);
    EXPECT_EQ(0u, bar.GetBarStyle() & CBRS_TOOLTIPS);

    CFrameWnd notCreated;
    CToolBar orphan;
    // The parent here exists as an object but has no window, so creation fails and the bar gets no
    // handle; a null parent fails too.
    EXPECT_FALSE(CreateFlatToolBar(&notCreated, orphan, AFX_IDW_TOOLBAR, 300, WS_CHILD, 0));
    EXPECT_EQ(nullptr, orphan.GetSafeHwnd());
    EXPECT_FALSE(CreateFlatToolBar(nullptr, orphan, AFX_IDW_TOOLBAR, 300, WS_CHILD, 0));
}

TEST_F(BarsTest, BarsDockAtTheirSideOrJustBesideANeighbour)
{
    CToolBar first;
    CToolBar second;
    CToolBar third;
    // The three bars have distinct control ids, and the second and third share layout 310.
    ASSERT_TRUE(CreateFlatToolBar(&frame_, first, AFX_IDW_TOOLBAR, 300, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));
    ASSERT_TRUE(CreateFlatToolBar(&frame_, second, AFX_IDW_TOOLBAR + 1, 310, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));
    ASSERT_TRUE(CreateFlatToolBar(&frame_, third, AFX_IDW_TOOLBAR + 2, 310, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0));

    // The default place: the top left of the frame's client area.
    DockToolBar(frame_, first, AFX_IDW_DOCKBAR_TOP, nullptr, CBRS_ALIGN_ANY);
    // The alignment passed to DockToolBar becomes the bar's dock style.
    EXPECT_EQ(CBRS_ALIGN_ANY, first.m_dwDockStyle);
    EXPECT_EQ(&frame_, first.GetDockingFrame());
    EXPECT_EQ(AFX_IDW_DOCKBAR_TOP, first.GetDockBarId());
    const CRect firstPlace = WindowRect(&first);
    // Three buttons of 23 and a separator of 8 in a border of 2; 22 high.
    EXPECT_EQ(CRect(100, 50, 100 + 4 + 3 * 23 + 8, 50 + 26), firstPlace);

    // Beside it: its place moved one pixel right and down, in its frame,
    // after the frame laid its bars out.
    const int layouts = frame_.m_nLayouts;
    DockToolBar(frame_, second, AFX_IDW_DOCKBAR_TOP, &first, CBRS_ALIGN_TOP);
    // Docking beside a neighbour lays the frame out once, so that the neighbour's place is current
    // before the new bar is placed.
    EXPECT_EQ(layouts + 1, frame_.m_nLayouts);
    EXPECT_EQ(CBRS_ALIGN_TOP, second.m_dwDockStyle);
    EXPECT_EQ(&frame_, second.GetDockingFrame());
    EXPECT_EQ(CRect(firstPlace.left + 1, firstPlace.top + 1, firstPlace.right + 1, firstPlace.bottom + 1),
              WindowRect(&second));

    // Another bar on that side without a neighbour goes after the others.
    DockToolBar(frame_, third, AFX_IDW_DOCKBAR_TOP, nullptr, CBRS_ALIGN_ANY);
    // The third bar starts just after the first bar's right edge, at 100 + 81 + 1 = 182, on the
    // same top line of 50.
    EXPECT_EQ(firstPlace.right + 1, WindowRect(&third).left);
    EXPECT_EQ(50, WindowRect(&third).top);

    // A neighbour that is docked nowhere has no frame: nothing happens.
    CToolBar loose;
    CToolBar next;
    // Both bars stay hidden and undocked, because neither is ever passed to DockToolBar.
    ASSERT_TRUE(CreateFlatToolBar(&frame_, loose, 0xE810, 310, WS_CHILD, 0));
    ASSERT_TRUE(CreateFlatToolBar(&frame_, next, 0xE811, 310, WS_CHILD, 0));
    // The loose bar has no docking frame, so the helper has nowhere to put next, which stays
    // undocked.
    DockControlBarBeside(next, loose, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_EQ(nullptr, next.GetDockingFrame());
}

} // namespace
