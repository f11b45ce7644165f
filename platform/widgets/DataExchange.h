// Data exchange between a dialog's members and its controls, with checks.
//
// A read-back stops at the first rejected field: the rejection shows its
// message, puts the focus on the control (selecting an edit's whole text), and
// the later exchanges of the same pass do nothing. The rejected member keeps the
// value it had before the pass.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <functional>

class CDialog;
class CWnd;
class QWidget;

class PLATFORM_API CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate);

    // Finds a control for the next exchange; nullptr when the template lacks it,
    // which is warned about (lcDialogWiring) as the wiring fault it is.
    QWidget* PrepareCtrl(int id);
    // Rejects the field prepared last: focus, selection, the end of the pass.
    void Fail();
    bool HasFailed() const { return m_failed; }
    QWidget* LastControl() const { return m_lastControl; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

    // How to put back the member stored last, if its check rejects it.
    std::function<void()> m_undoLast;

private:
    QWidget* m_lastControl = nullptr;
    bool m_failed = false;
};

PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, CString& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, int& value);
PLATFORM_API void DDX_CBString(CDataExchange* pDX, int id, CString& value);
PLATFORM_API void DDX_Check(CDataExchange* pDX, int id, int& value);
PLATFORM_API void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value);
PLATFORM_API void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
PLATFORM_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
PLATFORM_API void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);

// The messages of the checks.
namespace ExchangeMessages {
inline constexpr const char* kNotAnInteger = "Tapez un nombre entier.";
inline constexpr const char* kIntegerRange = "Tapez un nombre entier compris entre %1 et %2.";
inline constexpr const char* kMaxChars = "Tapez %1 caractères au maximum.";
} // namespace ExchangeMessages
