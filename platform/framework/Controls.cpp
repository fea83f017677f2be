/*
 * Implements the control handles' methods as edits of the WindowState each handle is attached to.
 * Mutators change the state's fields and then call Changed naming what changed; the item-data
 * setters change no shown state and skip it, and getters read the fields directly. Combo and list
 * boxes share CListEntries, which keeps curSel naming the same entry as entries are inserted or
 * removed. CListCtrl keeps columns and rows of cells, and a row may hold fewer cells than there
 * are columns, with missing cells reading as empty. Questions about visible rows and scrolling go
 * to the backend.
 */
#include "platform/framework/Controls.h"

#include "platform/framework/Backend.h"
#include "platform/framework/HeaderCtrl.h"

#include <algorithm>

namespace {

// True only for a combo box with CBS_SORT or a list box with LBS_SORT, so a sort bit on any other
// kind of control is ignored.
bool Sorted(const WindowState& w)
{
    return (w.kind == ControlKind::ComboBox && (w.style & CBS_SORT)) ||
           (w.kind == ControlKind::ListBox && (w.style & LBS_SORT));
}

} // namespace

void CButton::SetCheck(int check)
{
    WindowState* w = State();
    // Setting the same state again returns before Changed, so repeated calls raise no change.
    if (w->check == check)
        return;
    w->check = check;
    w->Changed(WindowChange::Check);
}

int CButton::GetCheck() const
{
    return State()->check;
}

HICON CStatic::SetIcon(HICON icon)
{
    WindowState* w = State();
    // Returns the former handle; the stored icon id becomes 0 for a null icon, so clearing the
    // icon clears both fields.
    HICON previous = w->bigIcon;
    w->bigIcon = icon;
    w->icon = icon ? icon->id : 0;
    w->Changed(WindowChange::Icon);
    return previous;
}

void CEdit::SetLimitText(UINT max)
{
    WindowState* w = State();
    // Stored as an int and reported as a Style change, the same change DDV_MaxChars raises when it
    // sets limitText.
    w->limitText = static_cast<int>(max);
    w->Changed(WindowChange::Style);
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(State()->limitText);
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    // Clearing passes ES_READONLY as the bit to remove, setting passes it as the bit to add; the
    // answer is always TRUE.
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    return TRUE;
}

void CEdit::SetSel(int start, int end, BOOL)
{
    WindowState* w = State();
    const int length = static_cast<int>(w->text.size());
    // A start of -1 collapses the selection to a caret after the last character and ignores end.
    if (start == -1) {
        w->SelectText(length, length);
        return;
    }
    // An end of -1 or past the text selects to the end; e.g. text "abc" with SetSel(1, 9) selects
    // 1 to 3. Start is passed on as given.
    if (end == -1 || end > length)
        end = length;
    w->SelectText(start, end);
}

void CEdit::GetSel(int& start, int& end) const
{
    start = State()->selStart;
    end = State()->selEnd;
}

namespace {

// Where a sorted list takes a new entry: after every entry not above it.
std::size_t SortedPlace(const EntryList& e, const std::string& text)
{
    // Entries comparing equal to the new text stay before it, so equal entries keep the order they
    // were added in; e.g. with "a", "b", "b" a new text equal to "b" goes to index 3.
    std::size_t at = 0;
    while (at < e.size() && CompareEntryText(e[at].text, text) <= 0)
        ++at;
    return at;
}

} // namespace

int CListEntries::AddString(LPCTSTR text)
{
    WindowState* w = State();
    ListEntry entry{text ? text : "", 0};
    auto& e = w->entries;
    // Unsorted controls append at the end.
    const std::size_t at = Sorted(*w) ? SortedPlace(e, entry.text) : e.size();
    e.Insert(at, std::move(entry));
    // The selection follows its entry: with entry 2 selected and a new entry at 1, curSel becomes
    // 3; an insertion after it, or no selection (-1), leaves it alone.
    if (w->curSel >= static_cast<int>(at))
        ++w->curSel;
    w->Changed(WindowChange::Entries);
    return static_cast<int>(at);
}

void CListEntries::AddStrings(EntryList texts)
{
    WindowState* w = State();
    // An empty batch returns without raising a change.
    if (texts.empty())
        return;
    if (Sorted(*w)) {
        // Each entry is placed one at a time against the growing list, keeping its data, with the
        // same selection shift as AddString.
        for (const ListEntry& entry : texts) {
            const std::size_t at = SortedPlace(w->entries, entry.text);
            w->entries.Insert(at, entry);
            if (w->curSel >= static_cast<int>(at))
                ++w->curSel;
        }
    } else {
        w->entries.Append(std::move(texts));
    }
    // One change for the whole batch, however many entries were added.
    w->Changed(WindowChange::Entries);
}

int CListEntries::InsertString(int index, LPCTSTR text)
{
    WindowState* w = State();
    auto& e = w->entries;
    // Valid indexes run from -1 to the count, and the count itself also appends; the text goes
    // where asked even in a sorted control.
    if (index < -1 || index > static_cast<int>(e.size()))
        return CB_ERR;
    const std::size_t at = index == -1 ? e.size() : static_cast<std::size_t>(index);
    e.Insert(at, ListEntry{text ? text : "", 0});
    if (w->curSel >= static_cast<int>(at))
        ++w->curSel;
    w->Changed(WindowChange::Entries);
    return static_cast<int>(at);
}

int CListEntries::DeleteString(UINT index)
{
    WindowState* w = State();
    auto& e = w->entries;
    // A negative int converted to UINT is far above the count, so it gives CB_ERR here too.
    if (index >= e.size())
        return CB_ERR;
    e.Erase(index);
    // Deleting the selected entry leaves no selection; deleting one before it moves curSel down so
    // it still names the same entry.
    if (w->curSel == static_cast<int>(index))
        w->curSel = -1;
    else if (w->curSel > static_cast<int>(index))
        --w->curSel;
    w->Changed(WindowChange::Entries);
    return static_cast<int>(e.size());
}

void CListEntries::ResetContent()
{
    WindowState* w = State();
    w->entries.Clear();
    w->curSel = -1;
    // A combo box whose masked style equals CBS_DROPDOWN keeps its text; any other combo box has
    // it cleared along with the entries.
    if (w->kind == ControlKind::ComboBox && (w->style & 0x3) != CBS_DROPDOWN)
        w->text.clear();
    w->Changed(WindowChange::Entries);
}

int CListEntries::GetCount() const
{
    return static_cast<int>(State()->entries.size());
}

int CListEntries::GetCurSel() const
{
    return State()->curSel;
}

int CListEntries::SetCurSel(int index)
{
    WindowState* w = State();
    // Any out-of-range index, -1 included, means no selection.
    const bool valid = index >= 0 && index < static_cast<int>(w->entries.size());
    const int selection = valid ? index : -1;
    // Changed fires only when the selection differs; a combo box's text then becomes the entry's
    // text, or empty. E.g. SetCurSel(7) with five entries clears the selection and answers CB_ERR.
    if (w->curSel != selection) {
        w->curSel = selection;
        if (w->kind == ControlKind::ComboBox)
            w->text = valid ? w->entries[static_cast<std::size_t>(index)].text : std::string();
        w->Changed(WindowChange::Selection);
    }
    return valid ? index : CB_ERR;
}

DWORD_PTR CListEntries::GetItemData(int index) const
{
    const auto& e = State()->entries;
    if (index < 0 || index >= static_cast<int>(e.size()))
        return static_cast<DWORD_PTR>(CB_ERR);
    return e[static_cast<std::size_t>(index)].data;
}

int CListEntries::SetItemData(int index, DWORD_PTR data)
{
    auto& e = State()->entries;
    if (index < 0 || index >= static_cast<int>(e.size()))
        return CB_ERR;
    // Only the data changes, so no change is raised.
    e.SetData(static_cast<std::size_t>(index), data);
    return 0;
}

int CListEntries::FindEntry(int start, LPCTSTR text, bool exact) const
{
    // Find reports a miss as a negative value, mapped here to CB_ERR.
    const int found = State()->entries.Find(start, text ? text : "", exact);
    return found < 0 ? CB_ERR : found;
}

int CListEntries::FindString(int start, LPCTSTR text) const
{
    return FindEntry(start, text, false);
}

int CListEntries::FindStringExact(int start, LPCTSTR text) const
{
    return FindEntry(start, text, true);
}

int CListEntries::SelectString(int start, LPCTSTR text)
{
    // Uses the prefix search, so "ab" selects the first entry beginning with "ab"; on a miss the
    // selection stays as it was.
    const int i = FindString(start, text);
    if (i >= 0)
        SetCurSel(i);
    return i;
}

int CListEntries::EntryText(int index, CString& text) const
{
    const auto& e = State()->entries;
    // A bad index empties the output and answers CB_ERR; otherwise the answer is the copied text's
    // length.
    if (index < 0 || index >= static_cast<int>(e.size())) {
        text.Empty();
        return CB_ERR;
    }
    text = e[static_cast<std::size_t>(index)].text;
    return text.GetLength();
}

int CListEntries::EntryTextLength(int index) const
{
    const auto& e = State()->entries;
    if (index < 0 || index >= static_cast<int>(e.size()))
        return CB_ERR;
    return static_cast<int>(e[static_cast<std::size_t>(index)].text.size());
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int)
{
    WindowState* w = State();
    auto& c = w->columns;
    // Any column outside 0..count, negative included, appends.
    const std::size_t at =
        (column < 0 || column > static_cast<int>(c.size())) ? c.size() : static_cast<std::size_t>(column);
    c.insert(
        c.begin() + static_cast<std::ptrdiff_t>(at),
        ListColumn{heading ? heading : "", format, width < 0 ? 0 : width, HDF_STRING | (format & HDF_JUSTIFYMASK), 0});
    // Rows holding a cell at or past the new column get an empty cell there so later cells keep
    // their columns; shorter rows need nothing.
    for (ListRow& r : w->rows)
        if (r.cells.size() > at)
            r.cells.insert(r.cells.begin() + static_cast<std::ptrdiff_t>(at), std::string());
    w->Changed(WindowChange::Columns);
    return static_cast<int>(at);
}

BOOL CListCtrl::DeleteColumn(int column)
{
    WindowState* w = State();
    auto& c = w->columns;
    if (column < 0 || column >= static_cast<int>(c.size()))
        return FALSE;
    c.erase(c.begin() + column);
    // Cells are removed only from rows long enough to have one in that column.
    for (ListRow& r : w->rows)
        if (static_cast<int>(r.cells.size()) > column)
            r.cells.erase(r.cells.begin() + column);
    w->Changed(WindowChange::Columns);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    return static_cast<int>(State()->columns.size());
}

CString CListCtrl::GetColumnHeading(int column) const
{
    const auto& c = State()->columns;
    if (column < 0 || column >= static_cast<int>(c.size()))
        return CString();
    return CString(c[static_cast<std::size_t>(column)].heading);
}

int CListCtrl::GetColumnWidth(int column) const
{
    const auto& c = State()->columns;
    if (column < 0 || column >= static_cast<int>(c.size()))
        return 0;
    return c[static_cast<std::size_t>(column)].width;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    WindowState* w = State();
    if (column < 0 || column >= static_cast<int>(w->columns.size()))
        return FALSE;
    // The width is stored as given, without InsertColumn's clamp of negative widths.
    w->columns[static_cast<std::size_t>(column)].width = width;
    w->Changed(WindowChange::Columns);
    return TRUE;
}

int CListCtrl::InsertItem(int index, LPCTSTR text)
{
    WindowState* w = State();
    auto& r = w->rows;
    // An out-of-range index, negative included, appends; the new row holds only its first cell.
    const std::size_t at =
        (index < 0 || index > static_cast<int>(r.size())) ? r.size() : static_cast<std::size_t>(index);
    ListRow row;
    row.cells.push_back(text ? text : "");
    r.insert(r.begin() + static_cast<std::ptrdiff_t>(at), row);
    w->Changed(WindowChange::Rows);
    return static_cast<int>(at);
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text)
{
    WindowState* w = State();
    if (item < 0 || item >= static_cast<int>(w->rows.size()) || subItem < 0)
        return FALSE;
    // Subitem 0 is writable even with no columns; others need an existing column. A short row
    // grows with empty cells, e.g. a one-cell row given subItem 3 gets empty cells 1 and 2.
    if (subItem > 0 && subItem >= static_cast<int>(w->columns.size()))
        return FALSE;
    auto& cells = w->rows[static_cast<std::size_t>(item)].cells;
    if (static_cast<int>(cells.size()) <= subItem)
        cells.resize(static_cast<std::size_t>(subItem) + 1);
    cells[static_cast<std::size_t>(subItem)] = text ? text : "";
    w->Changed(WindowChange::Rows);
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    const auto& r = State()->rows;
    if (item < 0 || item >= static_cast<int>(r.size()) || subItem < 0)
        return CString();
    const auto& cells = r[static_cast<std::size_t>(item)].cells;
    // A cell the row never got reads as empty, like an empty cell.
    if (subItem >= static_cast<int>(cells.size()))
        return CString();
    return CString(cells[static_cast<std::size_t>(subItem)]);
}

BOOL CListCtrl::DeleteItem(int item)
{
    WindowState* w = State();
    if (item < 0 || item >= static_cast<int>(w->rows.size()))
        return FALSE;
    w->rows.erase(w->rows.begin() + item);
    w->Changed(WindowChange::Rows);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    WindowState* w = State();
    w->rows.clear();
    w->Changed(WindowChange::Rows);
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    return static_cast<int>(State()->rows.size());
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    auto& r = State()->rows;
    if (item < 0 || item >= static_cast<int>(r.size()))
        return FALSE;
    r[static_cast<std::size_t>(item)].data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    const auto& r = State()->rows;
    if (item < 0 || item >= static_cast<int>(r.size()))
        return 0;
    return r[static_cast<std::size_t>(item)].data;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    WindowState* w = State();
    // The whole extended style is replaced, not merged with the former one.
    const DWORD previous = w->extendedStyle;
    w->extendedStyle = style;
    w->Changed(WindowChange::Style);
    return previous;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return State()->extendedStyle;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    WindowState* w = State();
    auto& r = w->rows;
    // -1 is allowed here and means every item.
    if (item < -1 || item >= static_cast<int>(r.size()))
        return FALSE;
    const bool single = (w->style & LVS_SINGLESEL) != 0;
    for (int i = 0; i < static_cast<int>(r.size()); ++i) {
        UINT& s = r[static_cast<std::size_t>(i)].state;
        // With item -1 every row takes the new bits and none is cleared below, even with
        // LVS_SINGLESEL. E.g. with LVS_SINGLESEL and rows 0 and 3 selected, selecting row 1 leaves
        // only row 1 selected; clearing a selection touches no other row.
        if (item == -1 || i == item) {
            s = (s & ~mask) | (state & mask);
        } else {
            // Only one item can be selected, and only one has the focus.
            if (single && (mask & state & LVIS_SELECTED))
                s &= ~LVIS_SELECTED;
            // Focus moves off other rows whether or not the list is single-selection.
            if (mask & state & LVIS_FOCUSED)
                s &= ~LVIS_FOCUSED;
        }
    }
    w->Changed(WindowChange::Rows);
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    const auto& r = State()->rows;
    if (item < 0 || item >= static_cast<int>(r.size()))
        return 0;
    return r[static_cast<std::size_t>(item)].state & mask;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    const auto& r = State()->rows;
    // Only the selection and focus flags are matched; with neither asked, every row after start
    // matches.
    const UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    // Searches forward from start + 1 without wrapping; a start at or past the last row gives -1.
    for (int i = start + 1; i < static_cast<int>(r.size()); ++i) {
        const UINT s = r[static_cast<std::size_t>(i)].state;
        const UINT have = ((s & LVIS_SELECTED) ? LVNI_SELECTED : 0) | ((s & LVIS_FOCUSED) ? LVNI_FOCUSED : 0);
        if ((have & want) == want)
            return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    UINT n = 0;
    for (const ListRow& row : State()->rows)
        if (row.state & LVIS_SELECTED)
            ++n;
    return n;
}

// A position is the selected item's index plus one; 0 ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int i = GetNextItem(-1, LVNI_SELECTED);
    // E.g. rows 1 and 4 selected: the first position is 2; GetNextSelectedItem then answers 1 and
    // sets 5, then answers 4 and sets 0.
    return i < 0 ? 0 : static_cast<POSITION>(i + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    // Callers stop at position 0, since passing 0 answers -1.
    const int item = static_cast<int>(position) - 1;
    const int next = GetNextItem(item, LVNI_SELECTED);
    position = next < 0 ? 0 : static_cast<POSITION>(next + 1);
    return item;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL)
{
    WindowState* w = State();
    const int count = static_cast<int>(w->rows.size());
    if (item < 0 || item >= count)
        return FALSE;
    Backend& backend = GetBackend();
    const int top = backend.ListTopIndex(*w);
    // At least one row per page, so the arithmetic below holds even if the backend reports 0.
    const int perPage = std::max(1, backend.ListRowsPerPage(*w));
    int wanted = top;
    // E.g. 50 rows, top 10, 20 per page: item 5 scrolls to 5, item 35 to 35 - 20 + 1 = 16, and
    // item 20 leaves the top at 10.
    if (item < top)
        wanted = item;
    else if (item >= top + perPage)
        wanted = item - perPage + 1;
    // Clamped so the last page stays full, and to 0 when every row fits; the backend is asked to
    // scroll only when the top moves.
    wanted = std::max(0, std::min(wanted, count - perPage));
    if (wanted != top)
        backend.ListScrollTo(*w, wanted);
    return TRUE;
}

int CListCtrl::GetTopIndex() const
{
    return GetBackend().ListTopIndex(*State());
}

int CListCtrl::GetCountPerPage() const
{
    return GetBackend().ListRowsPerPage(*State());
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
    WindowState* w = State();
    // Made on the first call and owned by the list's state, attached to that same WindowState;
    // later calls answer the same pointer.
    if (!w->headerHandle) {
        w->headerHandle = std::make_unique<CHeaderCtrl>();
        w->headerHandle->Attach(w);
    }
    return w->headerHandle.get();
}

void CListBox::SetHorizontalExtent(int width)
{
    WindowState* w = State();
    // E.g. a width of -5 is stored as 0.
    w->horizontalExtent = std::max(0, width);
    w->Changed(WindowChange::Style);
}

int CListBox::GetHorizontalExtent() const
{
    return State()->horizontalExtent;
}
