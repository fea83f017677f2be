#pragma once
// The control handles: CButton, CEdit, CStatic, CComboBox, CListBox, CListCtrl.
// Each works on the WindowState it is attached to (by DDX_Control, or as the
// handle GetDlgItem answers, so `static_cast<CComboBox*>(GetDlgItem(id))` is
// valid for a combo box). None of them raises a notification.

#include "platform/framework/Window.h"

class CButton : public CWnd
{
public:
    void SetCheck(int check);
    int GetCheck() const;
};

class CStatic : public CWnd
{
public:
    HICON SetIcon(HICON icon);
};

class CEdit : public CWnd
{
public:
    void SetLimitText(UINT max);
    void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
};

// The entries of a combo box or list box.
class CListEntries : public CWnd
{
public:
    // Appends, or inserts in order when the control sorts (CBS_SORT/LBS_SORT,
    // letters compared without case); returns the index.
    int AddString(LPCTSTR text);
    // Adds every entry of texts (with its data) as AddString would, telling
    // the backend once.
    void AddStrings(EntryList texts);
    int InsertString(int index, LPCTSTR text); // -1 appends
    int DeleteString(UINT index);              // returns the count left, or -1
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);                   // -1 clears; an index out of range clears and gives -1
    DWORD_PTR GetItemData(int index) const;     // -1 for a bad index
    int SetItemData(int index, DWORD_PTR data); // -1 for a bad index
    // First entry from after `start` (-1: from the top) that begins with text /
    // equals text, letters compared without case, searching round; -1 if none.
    int FindString(int start, LPCTSTR text) const;
    int FindStringExact(int start, LPCTSTR text) const;
    // FindString, then selects it; -1 (selection unchanged) if none.
    int SelectString(int start, LPCTSTR text);

protected:
    int FindEntry(int start, LPCTSTR text, bool exact) const;
    int EntryText(int index, CString& text) const;
    int EntryTextLength(int index) const;
};

// The closed box shows the combo's text: the selected entry's, or with no
// entry selected, what SetWindowText gave it (a drop-down list too, where
// the user cannot choose that text again; taking a drop-down list's
// selection then reads as none).
class CComboBox : public CListEntries
{
public:
    void GetLBText(int index, CString& text) const { EntryText(index, text); }
    int GetLBTextLen(int index) const { return EntryTextLength(index); }
};

class CListBox : public CListEntries
{
public:
    void GetText(int index, CString& text) const { EntryText(index, text); }
    int GetTextLen(int index) const { return EntryTextLength(index); }
    // How far the box scrolls sideways, in pixels (its own width at the
    // least); a negative width counts as 0.
    void SetHorizontalExtent(int width);
    int GetHorizontalExtent() const;
};

// A list view in report style.
class CListCtrl : public CWnd
{
public:
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    CString GetColumnHeading(int column) const; // empty for no such column
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);

    int InsertItem(int index, LPCTSTR text); // index past the end appends; returns the index
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;

    DWORD SetExtendedStyle(DWORD style); // returns the former style
    DWORD GetExtendedStyle() const;

    // item -1 applies to every item; with LVS_SINGLESEL selecting one item
    // clears the others.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    // Next item after start (-1: from the top) with all the flags (LVNI_SELECTED...).
    int GetNextItem(int start, UINT flags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    // Scrolls as little as needed for the item to be shown; FALSE for no
    // such item. Partly shown rows count as hidden.
    BOOL EnsureVisible(int item, BOOL partialOk);
    // The first row shown and how many whole rows the list shows (the
    // backend's answer for the list's height).
    int GetTopIndex() const;
    int GetCountPerPage() const;

    // The list's column header (a handle the list keeps).
    CHeaderCtrl* GetHeaderCtrl();
};
