#include "common/SystemErrorMessages.h"

#include "platform/framework/MessageBox.h"
#include "platform/system/LastError.h"

namespace {

const char* const reasonNotKnown = "Reason not known";

// The text with the line end that the system puts after its messages cut
// off: from the carriage return on (whole), or the carriage return alone.
std::string SystemText(bool keepLineFeed)
{
    std::string text;
    if (!FormatSystemMessage(GetLastError(), text))
        return reasonNotKnown;
    if (text.size() >= 2 && text[text.size() - 2] == '\r') {
        if (keepLineFeed)
            text.erase(text.size() - 2, 1);
        else
            text.erase(text.size() - 2);
    }
    return text;
}

void Show(const std::string& errorText, const std::string& prefix, const std::string& suffix)
{
    std::string message;
    if (!prefix.empty())
        message += prefix + "\n";
    message += errorText;
    if (!suffix.empty())
        message += "\n" + suffix;
    AfxMessageBox(message.c_str(), MB_OK);
}

} // namespace

void GetLastErrorText(std::string& out)
{
    out = SystemText(false);
}

void GetLastErrorText(CString& out)
{
    out = SystemText(true);
}

void ShowLastError(const std::string& prefix, const std::string& suffix)
{
    std::string text;
    GetLastErrorText(text);
    Show(text, prefix, suffix);
}

void ShowLastError(const CString& prefix, const CString& suffix)
{
    CString text;
    GetLastErrorText(text);
    Show(text.str(), prefix.str(), suffix.str());
}
