// Wiring faults between a dialog and its template are warned about at once,
// naming the template and the id: an exchanged id that the template lacks, and
// two controls with one id. Checked on a small template made here.
#include "platform/widgets/DataExchange.h"
#include "platform/widgets/Dialog.h"

#include "tests/support/RecordingPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kTemplate = 900;
enum : int { kEdit = 10, kCombo = 11, kCheck = 12, kDate = 13, kLabel = 14, kMissing = 99 };

// Every warning while it lives, as "category: message" in UTF-8.
class WarningCapture {
public:
    WarningCapture()
    {
        captured().clear();
        m_previous = qInstallMessageHandler(&record);
    }
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    std::vector<std::string> messages() const { return captured(); }
    void clear() { captured().clear(); }

private:
    static std::vector<std::string>& captured()
    {
        static std::vector<std::string> list;
        return list;
    }
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            captured().push_back(std::string(context.category) + ": " + message.toStdString());
    }
    QtMessageHandler m_previous;
};

void addControl(QDialog* dialog, QWidget* control, int id, const char* name)
{
    control->setParent(dialog);
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty("resourceId", id);
}

// One control of each kind that the exchanges handle.
void buildTemplate(QDialog* dialog)
{
    addControl(dialog, new QLineEdit, kEdit, "edit");
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->addItems({QStringLiteral("Intérieur"), QStringLiteral("Extérieur")});
    addControl(dialog, combo, kCombo, "combo");
    addControl(dialog, new QCheckBox, kCheck, "check");
    addControl(dialog, new QDateTimeEdit, kDate, "date");
    addControl(dialog, new QLabel, kLabel, "label");
}

// The same with a second control given the edit's id.
void buildTemplateWithTwins(QDialog* dialog)
{
    buildTemplate(dialog);
    addControl(dialog, new QLineEdit, kEdit, "twin");
}

// The members of the test dialog, with values every control takes.
struct Members {
    CString text = "Saturne";
    int number = 12;
    CString choice = "Extérieur";
    int checked = 1;
    COleDateTime when = COleDateTime(2024, 3, 9, 21, 30, 0);
    CWnd attached;
};

class TestDialog : public CDialog {
public:
    explicit TestDialog(DialogTemplate setup) : CDialog(kTemplate, setup) {}
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
};

struct Exchange {
    const char* name;
    int wiredId; // the control of the template it is meant for
    void (*run)(CDataExchange* pDX, int id, Members& m);
};

const Exchange kExchanges[] = {
    {"TextIntoEdit", kEdit, [](CDataExchange* pDX, int id, Members& m) { DDX_Text(pDX, id, m.text); }},
    {"NumberIntoEdit", kEdit, [](CDataExchange* pDX, int id, Members& m) { DDX_Text(pDX, id, m.number); }},
    {"ComboString", kCombo, [](CDataExchange* pDX, int id, Members& m) { DDX_CBString(pDX, id, m.choice); }},
    {"CheckBox", kCheck, [](CDataExchange* pDX, int id, Members& m) { DDX_Check(pDX, id, m.checked); }},
    {"DateTime", kDate, [](CDataExchange* pDX, int id, Members& m) { DDX_DateTimeCtrl(pDX, id, m.when); }},
    {"Control", kLabel, [](CDataExchange* pDX, int id, Members& m) { DDX_Control(pDX, id, m.attached); }},
};

void PrintTo(const Exchange& exchange, std::ostream* out) { *out << exchange.name; }

class EachExchange : public testing::TestWithParam<std::tuple<Exchange, bool>> {
protected:
    // Runs the exchange on a fresh dialog, in one direction, on a control id.
    std::vector<std::string> warningsExchanging(int id, BOOL& result)
    {
        const auto& [exchange, saveAndValidate] = GetParam();
        TestDialog dialog(buildTemplate);
        dialog.Create();
        dialog.exchange = [&, run = exchange.run](CDataExchange* pDX) { run(pDX, id, members); };
        WarningCapture warnings;
        dialog.UpdateData(FALSE); // the controls show the members' values first
        warnings.clear();
        result = dialog.UpdateData(saveAndValidate ? TRUE : FALSE);
        return warnings.messages();
    }

    RecordingPrompter prompter; // a rejected field's message is recorded, not shown
    Members members;
};

TEST_P(EachExchange, OnTheControlItIsWiredToWarnsOfNothing)
{
    BOOL result = FALSE;
    EXPECT_EQ(warningsExchanging(std::get<0>(GetParam()).wiredId, result), std::vector<std::string>());
    EXPECT_TRUE(result);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(EachExchange, OnAnIdTheTemplateLacksWarnsWithTemplateAndId)
{
    BOOL result = FALSE;
    EXPECT_EQ(warningsExchanging(kMissing, result),
              std::vector<std::string>{"platform.dialog.wiring: dialog template 900 has no control 99"});
}

INSTANTIATE_TEST_SUITE_P(DialogWiring, EachExchange, testing::Combine(testing::ValuesIn(kExchanges), testing::Bool()),
                         [](const testing::TestParamInfo<EachExchange::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "ReadBack" : "Display");
                         });

TEST(DialogWiring, TwoControlsWithOneIdAreWarnedOfWhenTheDialogIsCreated)
{
    WarningCapture warnings;
    TestDialog dialog(buildTemplateWithTwins);
    dialog.Create();
    EXPECT_EQ(warnings.messages(),
              std::vector<std::string>{"platform.dialog.wiring: dialog template 900 has two controls with id 10"});
    // The first control made keeps the id, as it always has.
    ASSERT_NE(dialog.GetDlgItem(kEdit), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kEdit)->objectName(), QStringLiteral("edit"));
}

TEST(DialogWiring, ATemplateWithDistinctIdsIsCreatedWithoutWarning)
{
    WarningCapture warnings;
    TestDialog dialog(buildTemplate);
    dialog.Create();
    EXPECT_EQ(warnings.messages(), std::vector<std::string>());
    for (int id : {kEdit, kCombo, kCheck, kDate, kLabel})
        EXPECT_NE(dialog.GetDlgItem(id), nullptr) << id;
}

} // namespace
