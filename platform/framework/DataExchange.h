#pragma once
// Dialog data exchange: DoDataExchange lists the bindings between members and
// controls in order. UpdateData(FALSE) shows the members in the controls
// (writing a control only when its text differs); UpdateData(TRUE) takes the
// controls into the members, converting and checking each in turn, and at
// the first that fails shows the framework's message, puts the focus on that
// control and stops (members before it have been taken, those after keep
// their values). A DDV_ check applies to the field exchanged just before it
// and only when taking; its failure focuses the control last exchanged.
//
// Messages: "Enter an integer.", "Enter a positive integer.", "Enter a
// number.", "Enter an integer between %1 and %2.", "Enter a positive integer
// between %1 and %2.", "Enter a number between %1 and %2.", "Enter no more
// than %1 characters." (with the numbers put in).

#include "platform/framework/CString.h"
#include "platform/framework/Dialog.h"

#include <string>

// Thrown by CDataExchange::Fail and caught by UpdateData.
struct DataExchangeFailure
{};

class CDataExchange
{
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

    // The control about to be exchanged; a missing id is a program error
    // (std::logic_error).
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Focus on the last control (its text selected when it is an edit), then
    // abandons the exchange.
    [[noreturn]] void Fail();
};

void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// Decimal; the whole text (blanks around it allowed) must be the number.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
// Shown with up to 15 significant digits, shortest form ("0", "36.4").
void DDX_Text(CDataExchange* pDX, int id, double& value);

// Check state; when showing, a value outside 0 to 2 is first set to 0.
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Index of the selected entry (-1: none); showing an index that names no entry selects none.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
// Taking: the selected entry's text (empty when none; an editable combo's own
// text). Showing: selects the first entry that begins with the text, letters
// compared without case; an empty text, or one that no entry begins with,
// leaves the selection as it is.
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_LBString(CDataExchange* pDX, int id, CString& value);

// Whether text is a number as DDX_Text takes one into a double (blanks
// around it allowed); value receives it.
bool ReadDataExchangeNumber(const std::string& text, double& value);
// Whether text is such a number or the beginning of one, as while it is
// typed ("", "-", "12.", "1e"): typing on at its end could make it one.
bool IsDataExchangeNumberPrefix(const std::string& text);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minimum, double maximum);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int count);
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int count);
