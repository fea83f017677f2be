#pragma once
// The framework's document windows: frames (single-document, and the
// multiple-document frame with its child frames), documents and their
// views, splitter windows whose panes hold views, and control bars (tool
// bars) docked at the frame's sides.
//
// The program's own windows are all dialogs, so these have no backend: they
// are the model alone, with places in pixels (CWnd::GetWindowRect,
// MoveWindow), for code written against the framework's frames.
//
//   CFrameWnd frame;
//   frame.Create(nullptr, "Jobs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600));
//   CSplitterWnd splitter;
//   splitter.CreateStatic(&frame, 1, 2);
//   CCreateContext context;
//   context.m_pCurrentDoc = document;                   // made with new
//   splitter.CreateView(0, 0, RUNTIME_CLASS(JobListView), CSize(300, 600), &context);
//
// Views and documents are made with new and delete themselves: a view when
// its window is destroyed, a document when its last view goes while its
// m_bAutoDelete is set. Frames, splitters and bars belong to their owner;
// destroying a window destroys the windows that belong to it first.

#include "platform/framework/Window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CControlBar;
class CDocument;
class CFrameWnd;
class CView;

constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;

// Control ids of the framework's windows.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900; // a splitter's pane: + 16 x row + column
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;

// Control bar styles (bar style, CControlBar::SetBarStyle) and docking sides.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
// Tool bar control style: flat buttons.
constexpr DWORD TBSTYLE_FLAT = 0x0800;

// What a new view is made of (CSplitterWnd::CreateView, CFrameWnd).
struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
    CView* m_pLastView = nullptr;
};

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    ~CDocument() override;

    // When set (the default), the document deletes itself once its last
    // view has gone.
    BOOL m_bAutoDelete = TRUE;

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return views_; }
    virtual void OnCloseDocument();

protected:
    virtual void OnChangedViewList();

private:
    std::vector<CView*> views_;
};

// A window of the frame model: it owns its window (a WindowState of kind
// FrameWindow) from Create until DestroyWindow.
class CFrameModelWnd : public CWnd
{
public:
    ~CFrameModelWnd() override;

    // Destroys the windows that belong to this one, then this one; then
    // PostNcDestroy (a view deletes itself there).
    virtual BOOL DestroyWindow();

protected:
    CFrameModelWnd() = default;
    // Makes the window: rect in the parent's client pixels (on the screen
    // without a parent). FALSE when it exists already or parent has no window.
    BOOL CreateWindowState(CWnd* parent, UINT id, DWORD style, const RECT& rect);
    // For the destructors of classes with an OnDestroy: the window goes
    // while the object is still of that class.
    void DestroyBeforeDestruction();
    virtual void OnDestroy() {}
    virtual void PostNcDestroy() {}

private:
    std::unique_ptr<WindowState> window_;
    bool destroying_ = false;
};

class CView : public CFrameModelWnd
{
    DECLARE_DYNAMIC(CView)
public:
    CDocument* GetDocument() const { return m_pDocument; }
    BOOL Create(CWnd* parent, UINT id, const RECT& rect, CCreateContext* context);
    // The framework's first update of a new view (counts them here).
    virtual void OnInitialUpdate() { ++m_nInitialUpdates; }

    CDocument* m_pDocument = nullptr;
    int m_nInitialUpdates = 0;

    ~CView() override { DestroyBeforeDestruction(); }

protected:
    CView() = default;
    void OnDestroy() override;
    void PostNcDestroy() override { delete this; }
};

class CFrameWnd : public CFrameModelWnd
{
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd() = default;
    ~CFrameWnd() override { DestroyBeforeDestruction(); }

    // className is ignored; rect on the screen.
    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    // The frame whose view is active: this frame (a multiple-document frame
    // answers its active child).
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // Places the docked bars; counted (m_nLayouts).
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The sides (CBRS_ALIGN_...) where bars may dock.
    void EnableDocking(DWORD dockStyle);
    // Docks bar at the dock bar's side, at rect (screen) or, without one,
    // after the bars docked there before.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    // Every view of the frame gets its first update; makeVisible shows it.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);

    int m_nLayouts = 0;
    DWORD m_dwDockStyle = 0;

protected:
    void OnDestroy() override;

private:
    friend class CView;
    CView* m_pViewActive = nullptr;
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CFrameWnd* GetActiveFrame() override;
    CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
    void MDIActivate(CMDIChildWnd* child) { m_pActiveChild = child; }

private:
    friend class CMDIChildWnd;
    CMDIChildWnd* m_pActiveChild = nullptr;
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    ~CMDIChildWnd() override { DestroyBeforeDestruction(); }
    // rect in the main frame's client pixels; the new child is the active one.
    BOOL Create(LPCTSTR title, const RECT& rect, CMDIFrameWnd* mainFrame);

protected:
    void OnDestroy() override;
};

class CSplitterWnd : public CFrameModelWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    // Fills the parent's client area with rows x columns panes (at most 16
    // each); id is the splitter's own (a pane id when it sits in a pane of
    // another splitter).
    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = AFX_IDW_PANE_FIRST);
    // Makes a view of viewClass for the context's document in the pane,
    // size pixels large, after the panes to its left and above.
    BOOL CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE size, CCreateContext* context);
    CWnd* GetPane(int row, int column) const;
    int IdFromRowCol(int row, int column) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + column; }
    int GetRowCount() const { return rows_; }
    int GetColumnCount() const { return columns_; }

private:
    int rows_ = 0;
    int columns_ = 0;
};

// A bar docked at one of its frame's sides.
class CControlBar : public CFrameModelWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // The sides where the bar may dock (CBRS_ALIGN_...).
    void EnableDocking(DWORD dockStyle) { m_dwDockStyle = dockStyle; }
    // The frame the bar docks in (null until docked).
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    UINT GetDockBarId() const { return m_nDockBarId; }

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;
    UINT m_nDockBarId = 0;

protected:
    CControlBar() = default;
};

// A tool bar's resource: its buttons' command ids (0: a separator) and the
// size of one button image.
struct ToolBarResource
{
    int imageWidth = 16;
    int imageHeight = 15;
    std::vector<UINT> buttons;
};
void AfxRegisterToolBar(UINT id, ToolBarResource resource);

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;
    // A child of parent with the window style (its CBRS_ bits become the
    // bar style) and id; FALSE when parent has no window.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // The buttons and images of a registered tool bar resource; FALSE when
    // there is none of that id.
    BOOL LoadToolBar(UINT resourceId);
    int GetCount() const { return static_cast<int>(buttons_.size()); }
    UINT GetItemID(int index) const;

private:
    std::vector<UINT> buttons_;
};
