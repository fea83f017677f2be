/*
 * Runs dialog data exchange in both directions: with m_bSaveAndValidate set, DDX_ routines read a
 * control's WindowState into a variable and DDV_ routines check it; otherwise they write variables
 * into the controls. PrepareCtrl finds the control by id and records it as the last one exchanged,
 * which Fail and DDV_MaxChars act on, so each DDV call must follow the DDX call for its control.
 * Text that fails to parse or check shows a message box, moves the focus back to that control when
 * saving, and throws DataExchangeFailure, leaving the variable unchanged.
 */
#include "platform/framework/DataExchange.h"

#include "platform/framework/Controls.h"
#include "platform/framework/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

bool IsBlank(char c)
{
    // Only space and tab count as blanks, so a newline around a number makes it fail.
    return c == ' ' || c == '\t';
}

// The text between leading and trailing blanks.
std::string Trimmed(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool ParseInteger(const std::string& text, bool allowMinus, long long low, long long high, long long& out)
{
    // E.g. " -42 " with minus allowed gives -42 and "+7" gives 7; "", "-", "4 2" and "1e3" fail.
    const std::string t = Trimmed(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        // For unsigned targets any minus fails, "-0" included.
        if (negative && !allowMinus)
            return false;
        ++i;
    }
    if (i == t.size())
        return false;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (!IsDigit(t[i]))
            return false;
        v = v * 10 + (t[i] - '0');
        // Stopping once the magnitude passes 0xFFFFFFFF keeps the running value far from long long
        // overflow however many digits follow; the range check below rejects the rest.
        if (v > 0xFFFFFFFFLL)
            return false;
    }
    if (negative)
        v = -v;
    // E.g. for an int, "2147483648" parses but fails here.
    if (v < low || v > high)
        return false;
    out = v;
    return true;
}

// Decimal notation only: [sign] digits [. digits] [e [sign] digits].
bool ParseNumber(const std::string& text, double& out)
{
    const std::string t = Trimmed(text);
    std::size_t i = 0, digits = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    // The grammar is checked before strtod so that forms strtod would also take, such as
    // hexadecimal, "inf", "nan" or trailing junk, are refused. A digit is needed on either side of
    // the point: "." fails, "5." and ".5" pass.
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++expDigits;
        // An exponent mark needs digits, so "1e" and "1e+" fail.
        if (expDigits == 0)
            return false;
    }
    if (i != t.size())
        return false;
    errno = 0;
    const double v = std::strtod(t.c_str(), nullptr);
    // ERANGE with a large result means overflow, as for "1e999", and is refused; underflow, as for
    // "1e-999", gives a tiny or zero value that is accepted.
    if (errno == ERANGE && (v > 1.0 || v < -1.0))
        return false;
    out = v;
    return true;
}

std::string FormatPrompt(const char* prompt, const std::string& first, const std::string& second = std::string())
{
    std::string out;
    for (const char* p = prompt; *p; ++p) {
        // Each %1 or %2 is replaced and ++p skips its digit; any other % is copied. E.g. "between
        // %1 and %2" with "1" and "10" gives "between 1 and 10".
        if (p[0] == '%' && p[1] == '1') {
            out += first;
            ++p;
        } else if (p[0] == '%' && p[1] == '2') {
            out += second;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void Refuse(CDataExchange* pDX, const std::string& message)
{
    // Fail always throws, so Refuse never returns and code after it runs only on success.
    AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
    pDX->Fail();
}

void ShowText(HWND control, const std::string& text)
{
    // Unchanged text returns early, raising no change and keeping the selection.
    if (control->text == text)
        return;
    // An edit whose whole text is selected (a failed check has just put the
    // focus back on it) keeps the whole of its new text selected.
    const bool wholeSelected = control->IsEdit() && !control->text.empty() && control->selStart == 0 &&
                               control->selEnd == static_cast<int>(control->text.size());
    control->text = text;
    control->Changed(WindowChange::Text);
    if (!control->IsEdit())
        return;
    const int length = static_cast<int>(text.size());
    if (wholeSelected) {
        control->SelectText(0, length);
    } else {
        // Otherwise the old selection is cut to fit, e.g. 2..6 on new text of length 4 becomes
        // 2..4.
        control->selStart = std::min(control->selStart, length);
        control->selEnd = std::min(control->selEnd, length);
    }
}

std::string FormatDouble(double value)
{
    char buffer[64];
    // Fifteen significant digits: 0.1 shows as "0.1" and 1e20 as "1e+20", both of which
    // ParseNumber reads back.
    std::snprintf(buffer, sizeof buffer, "%.*g", 15, value);
    return buffer;
}

CListEntries* Entries(HWND control)
{
    // Lets the exchange reuse CListEntries methods on the handle CWnd::FromHandle answers for the
    // control.
    return static_cast<CListEntries*>(CWnd::FromHandle(control));
}

} // namespace

bool ReadDataExchangeNumber(const std::string& text, double& value)
{
    return ParseNumber(text, value);
}

bool IsDataExchangeNumberPrefix(const std::string& text)
{
    // The number's parts in their order, each of them possibly cut short.
    const std::size_t n = text.size();
    // Answers whether further typing may still give a number: "", "-", "1.", "1e" and "1e-" pass,
    // while "e5" fails since an exponent needs digits before it.
    std::size_t i = 0, digits = 0;
    while (i < n && IsBlank(text[i]))
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < n && IsDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E') && digits > 0) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    // Everything scanned belongs to a number.
    if (i == n)
        return true;
    // Blanks may follow a whole number only.
    double value = 0;
    // The rest must be trailing blanks after a whole number: "12 " passes, "- " and "1e " fail.
    return ParseNumber(text, value);
}

CDataExchange::CDataExchange(CDialog* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{}

HWND CDataExchange::PrepareCtrl(int id)
{
    // A missing control is a programming error and throws logic_error, not DataExchangeFailure.
    HWND control = m_pDlgWnd->FindControl(id);
    if (!control)
        throw std::logic_error("data exchange with a control the dialog lacks: " + std::to_string(id));
    // Recording the id is what lets Fail and DDV_MaxChars reach the control last exchanged.
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving and some control has been exchanged; the throw happens in both
    // directions.
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        if (HWND control = m_pDlgWnd->FindControl(m_idLastControl))
            m_pDlgWnd->GotoDlgCtrl(CWnd::FromHandle(control));
    }
    throw DataExchangeFailure{};
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    HWND window = pDX->PrepareCtrl(id);
    // Already attached to this window: nothing to do; otherwise the handle drops its old window
    // before taking this one.
    if (control.m_hWnd == window)
        return;
    control.Detach();
    control.Attach(window);
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = control->text;
    else
        ShowText(control, value.str());
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = control->text;
    else
        ShowText(control, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // Refuse throws, so value is assigned only when the text parsed.
        if (!ParseInteger(control->text, true, INT_MIN, INT_MAX, v))
            Refuse(pDX, "Enter an integer.");
        value = static_cast<int>(v);
    } else {
        ShowText(control, std::to_string(value));
    }
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseInteger(control->text, false, 0, UINT_MAX, v))
            Refuse(pDX, "Enter a positive integer.");
        value = static_cast<UINT>(v);
    } else {
        ShowText(control, std::to_string(value));
    }
}

void DDX_Text(CDataExchange* pDX, int id, double& value)
{
    HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseNumber(control->text, v))
            Refuse(pDX, "Enter a number.");
        value = v;
    } else {
        ShowText(control, FormatDouble(value));
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = control->check;
    } else {
        // Values outside 0..2 are written back to the variable as 0 before being shown.
        if (value < 0 || value > 2)
            value = 0;
        if (control->check != value) {
            control->check = value;
            control->Changed(WindowChange::Check);
        }
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    HWND control = pDX->PrepareCtrl(id);
    // Saving reads curSel as it is, -1 with nothing selected; showing an out-of-range index clears
    // the selection.
    if (pDX->m_bSaveAndValidate)
        index = control->curSel;
    else
        Entries(control)->SetCurSel(index);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index)
{
    DDX_CBIndex(pDX, id, index);
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    HWND control = pDX->PrepareCtrl(id);
    // Only a combo box whose masked style equals CBS_DROPDOWN answers typed text with nothing
    // selected; any other control answers empty.
    const bool editable = control->kind == ControlKind::ComboBox && (control->style & 0x3) == CBS_DROPDOWN;
    if (pDX->m_bSaveAndValidate) {
        if (control->curSel >= 0 && control->curSel < static_cast<int>(control->entries.size()))
            value = control->entries[static_cast<std::size_t>(control->curSel)].text;
        else
            value = editable ? control->text : std::string();
    } else {
        // An empty value leaves the control as it is.
        if (value.IsEmpty())
            return;
        // Selects the first entry beginning with value, searching from the top; a drop-down with
        // no such entry shows value as its text instead.
        if (Entries(control)->SelectString(-1, value) < 0 && editable)
            ShowText(control, value.str());
    }
}

void DDX_LBString(CDataExchange* pDX, int id, CString& value)
{
    DDX_CBString(pDX, id, value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum)
{
    // Checks run only when saving; when showing they do nothing.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    // E.g. a range of 1..10 refuses with "Enter an integer between 1 and 10."
    Refuse(pDX, FormatPrompt("Enter an integer between %1 and %2.", std::to_string(minimum), std::to_string(maximum)));
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum)
{
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    Refuse(pDX, FormatPrompt("Enter a positive integer between %1 and %2.", std::to_string(minimum),
                             std::to_string(maximum)));
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minimum, double maximum)
{
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    Refuse(pDX, FormatPrompt("Enter a number between %1 and %2.", FormatDouble(minimum), FormatDouble(maximum)));
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int count)
{
    if (!pDX->m_bSaveAndValidate) {
        // Showing: the edit last exchanged takes no more than count characters.
        if (pDX->m_idLastControl != 0) {
            HWND control = pDX->m_pDlgWnd->FindControl(pDX->m_idLastControl);
            if (control && control->IsEdit()) {
                control->limitText = count;
                control->Changed(WindowChange::Style);
            }
        }
        return;
    }
    // Counts the string's bytes; e.g. a count of 5 accepts "hello" and refuses "hello!".
    if (static_cast<int>(value.size()) <= count)
        return;
    Refuse(pDX, FormatPrompt("Enter no more than %1 characters.", std::to_string(count)));
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count)
{
    DDV_MaxChars(pDX, value.str(), count);
}
