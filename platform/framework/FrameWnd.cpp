/*
 * Keeps the document window model in memory: each window is a WindowState owned by its
 * CFrameModelWnd and listed among its parent's children. CreateWindowState builds and attaches
 * that state. DestroyWindow destroys the children, the last made first, then calls OnDestroy so
 * that subclasses unhook themselves: views leave their document and their frame's active slot, and
 * MDI children leave the main frame. It then unlinks the window and runs PostNcDestroy unless a
 * destructor started the destruction. Documents and views point at each other; AddView, RemoveView
 * and the destructors keep both sides in step. Placement is pixel arithmetic on bounds alone.
 */
#include "platform/framework/FrameWnd.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The bits of a control bar's style (the rest is the window's).
constexpr DWORD CBRS_ALL = 0x0040FFFF;

LONG Width(const RECT& r)
{
    return r.right - r.left;
}
LONG Height(const RECT& r)
{
    return r.bottom - r.top;
}

// One registry for the process, built on first use, filled by AfxRegisterToolBar and read by
// LoadToolBar.
std::map<UINT, ToolBarResource>& ToolBars()
{
    static std::map<UINT, ToolBarResource> toolBars;
    return toolBars;
}

} // namespace

// ---- Document ----

CDocument::~CDocument()
{
    // Views outliving their document forget it.
    for (CView* view : views_)
        view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view)
{
    // A null or already listed view is ignored, so a view is listed at most once and a repeat does
    // not run OnChangedViewList.
    if (!view || std::find(views_.begin(), views_.end(), view) != views_.end())
        return;
    views_.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto it = std::find(views_.begin(), views_.end(), view);
    if (it == views_.end())
        return;
    views_.erase(it);
    view->m_pDocument = nullptr;
    // Kept last because it may delete this document when the list empties and m_bAutoDelete is
    // set.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // With m_bAutoDelete clear, a document without views stays alive.
    if (views_.empty() && m_bAutoDelete)
        OnCloseDocument();
}

void CDocument::OnCloseDocument()
{
    // Its views go with it; a document deletes itself only when asked to.
    while (!views_.empty()) {
        // The view is unlinked before DestroyWindow, so its OnDestroy finds m_pDocument null and
        // does not call RemoveView, which would re-enter this loop through OnChangedViewList.
        CView* view = views_.back();
        views_.pop_back();
        view->m_pDocument = nullptr;
        view->DestroyWindow();
    }
    if (m_bAutoDelete)
        delete this;
}

// ---- Frame model windows ----

CFrameModelWnd::~CFrameModelWnd()
{
    // Destroyed as an object: the window goes, but the object is already
    // on its way (no PostNcDestroy).
    destroying_ = true;
    if (window_)
        DestroyWindow();
}

void CFrameModelWnd::DestroyBeforeDestruction()
{
    // With destroying_ set, DestroyWindow skips PostNcDestroy, so a view's delete this cannot run
    // on an object whose destructor is already running.
    destroying_ = true;
    if (window_)
        DestroyWindow();
}

BOOL CFrameModelWnd::CreateWindowState(CWnd* parent, UINT id, DWORD style, const RECT& rect)
{
    // A second create on the same object fails rather than replacing its window, and a parent must
    // itself be a frame window of this model.
    if (window_ || m_hWnd)
        return FALSE;
    WindowState* parentWindow = nullptr;
    if (parent) {
        parentWindow = parent->GetSafeHwnd();
        if (!parentWindow || parentWindow->kind != ControlKind::FrameWindow)
            return FALSE;
    }
    window_ = std::make_unique<WindowState>(nullptr, ControlKind::FrameWindow, static_cast<int>(id));
    window_->style = style;
    window_->visible = (style & WS_VISIBLE) != 0;
    window_->bounds = rect;
    window_->parent = parentWindow;
    if (parentWindow)
        parentWindow->children.push_back(window_.get());
    // Attach makes m_hWnd this state, which GetSafeHwnd and the child loops below read.
    Attach(window_.get());
    window_->primary = this;
    return TRUE;
}

BOOL CFrameModelWnd::DestroyWindow()
{
    if (!window_)
        return FALSE;
    // What belongs to this window goes first, the last made first.
    while (!window_->children.empty()) {
        // Each pass removes the last child. A frame model child's own DestroyWindow erases it from
        // this list; any other child, or one that fails to destroy, is popped here, so the loop
        // always ends.
        WindowState* child = window_->children.back();
        auto* owner = dynamic_cast<CFrameModelWnd*>(CWnd::FromHandle(child));
        if (!owner || !owner->DestroyWindow())
            window_->children.pop_back();
    }
    // OnDestroy runs while the window and its parent link still exist, so GetParent and
    // GetParentFrame still work inside it.
    OnDestroy();
    if (WindowState* parent = window_->parent) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window_.get()), siblings.end());
    }
    Detach();
    window_.reset();
    // This comes last, after window_.reset, because for a view PostNcDestroy deletes this.
    if (!destroying_)
        PostNcDestroy();
    return TRUE;
}

// ---- View ----

BOOL CView::Create(CWnd* parent, UINT id, const RECT& rect, CCreateContext* context)
{
    if (!CreateWindowState(parent, id, WS_CHILD | WS_VISIBLE, rect))
        return FALSE;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return TRUE;
}

void CView::OnDestroy()
{
    // A destroyed view must not stay its frame's active view; being a friend lets it clear
    // m_pViewActive directly.
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->m_pViewActive == this)
            frame->m_pViewActive = nullptr;
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

// ---- Frames ----

CFrameWnd* CWnd::GetParentFrame() const
{
    if (!m_hWnd)
        return nullptr;
    // Walks up through any splitters to the nearest frame, so a view in a splitter in a frame gets
    // that frame.
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(w);
    return nullptr;
}

BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent)
{
    if (!CreateWindowState(parent, 0, style, rect))
        return FALSE;
    m_hWnd->text = title ? title : "";
    return TRUE;
}

void CFrameWnd::SetActiveView(CView* view, BOOL)
{
    m_pViewActive = view;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    ++m_nLayouts;
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
    m_dwDockStyle |= dockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect)
{
    if (!bar || !bar->GetSafeHwnd() || !m_hWnd)
        return;
    // 0 picks the top side.
    if (dockBarId == 0)
        dockBarId = AFX_IDW_DOCKBAR_TOP;
    RECT place;
    RECT own;
    bar->GetWindowRect(&own);
    // A given rect is used as it is, in screen pixels; only the default place is computed.
    if (rect) {
        place = *rect;
    } else {
        // The default place: after the bars already docked on that side,
        // at the top left of the frame's client area.
        RECT client;
        GetClientRect(&client);
        ClientToScreen(&client);
        // Starts with the bar's own size at the top left of the client area, in screen pixels.
        place = RECT{client.left, client.top, client.left + Width(own), client.top + Height(own)};
        // Each bar already docked on the same side of this frame pushes the place past its far
        // edge. On the top side, with a 100-wide bar at 0..100, the new bar starts at 100. Only
        // bars that are direct children of the frame are looked at.
        for (WindowState* child : m_hWnd->children) {
            auto* other = dynamic_cast<CControlBar*>(CWnd::FromHandle(child));
            if (!other || other == bar || other->m_pDockSite != this || other->m_nDockBarId != dockBarId)
                continue;
            RECT r;
            other->GetWindowRect(&r);
            const bool vertical = dockBarId == AFX_IDW_DOCKBAR_LEFT || dockBarId == AFX_IDW_DOCKBAR_RIGHT;
            if (vertical && r.bottom > place.top)
                place = RECT{place.left, r.bottom, place.right, r.bottom + Height(own)};
            if (!vertical && r.right > place.left)
                place = RECT{r.right, place.top, r.right + Width(own), place.bottom};
        }
    }
    bar->m_pDockSite = this;
    bar->m_nDockBarId = dockBarId;
    // The bar's place is kept in the frame's client pixels.
    CWnd* parent = bar->GetParent();
    // MoveWindow takes the parent's client pixels; a bar without a parent keeps screen pixels.
    if (parent)
        parent->ScreenToClient(&place);
    bar->MoveWindow(&place);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    // Every view that belongs to the frame, however deep in splitters.
    std::vector<WindowState*> pending(m_hWnd->children.begin(), m_hWnd->children.end());
    CView* first = nullptr;
    while (!pending.empty()) {
        WindowState* w = pending.front();
        pending.erase(pending.begin());
        CWnd* handle = CWnd::FromHandle(w);
        if (handle && handle->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            continue; // a child frame updates itself
        pending.insert(pending.end(), w->children.begin(), w->children.end());
        if (handle && handle->IsKindOf(RUNTIME_CLASS(CView))) {
            auto* view = static_cast<CView*>(handle);
            if (!first)
                first = view;
            view->OnInitialUpdate();
        }
    }
    // The first view met, in breadth-first order, becomes active only when no view is active yet.
    if (!m_pViewActive && first)
        SetActiveView(first);
    if (makeVisible)
        ShowWindow(SW_SHOW);
}

void CFrameWnd::OnDestroy()
{
    m_pViewActive = nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    // Without an active child, the main frame answers itself.
    return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

BOOL CMDIChildWnd::Create(LPCTSTR title, const RECT& rect, CMDIFrameWnd* mainFrame)
{
    if (!mainFrame || !CFrameWnd::Create(nullptr, title, WS_CHILD | WS_VISIBLE, rect, mainFrame))
        return FALSE;
    // The new child replaces any earlier one as the active child.
    mainFrame->m_pActiveChild = this;
    return TRUE;
}

void CMDIChildWnd::OnDestroy()
{
    // The base version clears the active view first.
    CFrameWnd::OnDestroy();
    auto* main = dynamic_cast<CMDIFrameWnd*>(GetParent());
    if (main && main->m_pActiveChild == this)
        main->m_pActiveChild = nullptr;
}

// ---- Splitter ----

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id)
{
    // At most 16 each, so every pane id, AFX_IDW_PANE_FIRST + 16 x row + column, stays within
    // AFX_IDW_PANE_LAST: row 15, column 15 gives 0xE9FF.
    if (!parent || rows < 1 || columns < 1 || rows > 16 || columns > 16)
        return FALSE;
    RECT client;
    if (!parent->GetSafeHwnd())
        return FALSE;
    // The splitter takes the parent's whole client rect.
    parent->GetClientRect(&client);
    if (!CreateWindowState(parent, id, style, client))
        return FALSE;
    rows_ = rows;
    columns_ = columns;
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const
{
    if (!m_hWnd || row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return nullptr;
    // A pane is found by its control id among the splitter's children; an empty pane gives null.
    return GetDlgItem(IdFromRowCol(row, column));
}

BOOL CSplitterWnd::CreateView(int row, int column, const CRuntimeClass* viewClass, SIZE size, CCreateContext* context)
{
    if (!m_hWnd || !viewClass || row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return FALSE;
    if (GetPane(row, column))
        return FALSE; // the pane is taken
    CObject* object = viewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    // An object that is not a view is deleted and refused.
    if (!view) {
        delete object;
        return FALSE;
    }
    // After the panes to the left and above, with a splitter bar of 7
    // pixels between panes.
    constexpr int bar = 7;
    LONG x = 0;
    // x adds up the widths of the panes to the left in this row, each plus the 7-pixel bar; an
    // empty pane counts as width 0 but still adds the bar. With one 300-wide pane to the left, the
    // new pane starts at 307.
    for (int c = 0; c < column; ++c) {
        RECT r{};
        if (CWnd* pane = GetPane(row, c))
            pane->GetWindowRect(&r);
        x += Width(r) + bar;
    }
    LONG y = 0;
    for (int r = 0; r < row; ++r) {
        RECT rect{};
        if (CWnd* pane = GetPane(r, column))
            pane->GetWindowRect(&rect);
        y += Height(rect) + bar;
    }
    const RECT place{x, y, x + size.cx, y + size.cy};
    // On failure the view is deleted here; on success it belongs to its window and deletes itself
    // in PostNcDestroy.
    if (!view->Create(this, static_cast<UINT>(IdFromRowCol(row, column)), place, context)) {
        delete view;
        return FALSE;
    }
    return TRUE;
}

// ---- Tool bars ----

void AfxRegisterToolBar(UINT id, ToolBarResource resource)
{
    // Registering an id again replaces its resource.
    ToolBars()[id] = std::move(resource);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // The window gets only the bits outside the bar mask, and m_dwStyle keeps the rest; the window
    // starts empty at 0,0 until LoadToolBar sizes it.
    if (!parent || !CreateWindowState(parent, id, style & ~CBRS_ALL, RECT{}))
        return FALSE;
    m_dwStyle = style & CBRS_ALL;
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT resourceId)
{
    if (!m_hWnd)
        return FALSE;
    const auto it = ToolBars().find(resourceId);
    if (it == ToolBars().end())
        return FALSE;
    const ToolBarResource& resource = it->second;
    buttons_ = resource.buttons;
    // Buttons are 7 pixels larger than their images, separators 8 wide,
    // inside a border of 2.
    LONG width = 4;
    for (UINT button : buttons_)
        width += button == 0 ? 8 : resource.imageWidth + 7;
    const RECT& at = m_hWnd->bounds;
    MoveWindow(at.left, at.top, width, resource.imageHeight + 7 + 4);
    return TRUE;
}

UINT CToolBar::GetItemID(int index) const
{
    // An index out of range gives 0, the same as a separator.
    return index >= 0 && index < GetCount() ? buttons_[static_cast<std::size_t>(index)] : 0;
}
