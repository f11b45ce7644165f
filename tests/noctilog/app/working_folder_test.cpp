// The command line and the working folder: what each command line asks for,
// which folder a start from the menu works in, and what makes a folder
// unusable, with the exact French message.
#include "noctilog/app/CommandLine.h"
#include "noctilog/app/InstallLayout.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

// Texts in GoogleTest's messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// ---------------------------------------------------------------- the command line

struct CommandLineCase {
    // Label of the case. The name generator below turns every character that is not a letter or
    // digit into '_' to make the GoogleTest name, so "a folder" runs as a_folder.
    const char* name;
    // The arguments' bytes, as the system gives them.
    QList<QByteArray> arguments;
    // What ParseCommandLine must decide: Run, ShowHelp, ShowVersion or Refuse.
    StartRequest::Action action;
    // std::nullopt when no folder was named or the line is refused. This differs from an empty
    // QString, which the "" argument gives as a folder with an empty name.
    std::optional<QString> folder;
    // Set only by --menu, whether alone or with a folder.
    bool fromMenu;
    // Empty unless the line is refused. Then it is the exact French text shown to the user.
    QString message;
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

// Checks all four parts of the request, so a case that sets the right action with a stray folder
// or message still fails.
TEST_P(CommandLine, AsksForWhatItSays)
{
    const CommandLineCase& c = GetParam();
    const StartRequest request = ParseCommandLine(c.arguments);
    EXPECT_EQ(request.action, c.action);
    EXPECT_EQ(request.folder, c.folder);
    EXPECT_EQ(request.fromMenu, c.fromMenu);
    EXPECT_EQ(request.message, c.message);
}

using Action = StartRequest::Action;
// Default-constructed QString: the message every case that is not refused expects.
const QString kNone;
// %1 receives the name as the cases show it. Bytes that are not valid UTF-8 appear as \xNN in
// upper-case hex, and the valid sequences between them appear as characters, as in the "broken
// sequences" case where "été" stays readable.
const QString kNotUtf8Message =
    QString::fromUtf16(u"Impossible de travailler dans « %1 » : ce nom n'est pas écrit en UTF-8.");

// Traced rules: --help wins over a folder and even over a name not in UTF-8, whose bad byte then
// becomes U+FFFD in the folder. "--" ends the options, so "--help" after it is a folder, yet a
// name not in UTF-8 after it is still refused. "-" alone is a folder, while "-h" and unknown long
// options are refused. A second folder is refused with its own message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    testing::Values(
        CommandLineCase{"nothing", {}, Action::Run, std::nullopt, false, kNone},
        CommandLineCase{"a folder", {"astro"}, Action::Run, QStringLiteral("astro"), false, kNone},
        CommandLineCase{"the menu", {"--menu"}, Action::Run, std::nullopt, true, kNone},
        CommandLineCase{
            "the menu and a folder", {"--menu", "astro"}, Action::Run, QStringLiteral("astro"), true, kNone},
        CommandLineCase{"help", {"--help"}, Action::ShowHelp, std::nullopt, false, kNone},
        CommandLineCase{"version", {"--version"}, Action::ShowVersion, std::nullopt, false, kNone},
        CommandLineCase{
            "help after a folder", {"astro", "--help"}, Action::ShowHelp, QStringLiteral("astro"), false, kNone},
        CommandLineCase{"a folder after the end of the options",
                        {"--", "--help"},
                        Action::Run,
                        QStringLiteral("--help"),
                        false,
                        kNone},
        CommandLineCase{"a lone dash is a folder", {"-"}, Action::Run, QStringLiteral("-"), false, kNone},
        CommandLineCase{"an empty folder name", {""}, Action::Run, QString(), false, kNone},
        CommandLineCase{
            "a name in UTF-8", {"caf\xc3\xa9 \xe2\x98\xbe"}, Action::Run, QString::fromUtf16(u"café ☾"), false, kNone},
        CommandLineCase{"a name in Latin-1",
                        {"caf\xe9"},
                        Action::Refuse,
                        std::nullopt,
                        false,
                        kNotUtf8Message.arg(QStringLiteral("caf\\xE9"))},
        CommandLineCase{"broken sequences among good ones",
                        {"\xc0\xaf\x80\xc3\xa9t\xc3\xa9\xe2\x82"},
                        Action::Refuse,
                        std::nullopt,
                        false,
                        kNotUtf8Message.arg(QString::fromUtf16(u"\\xC0\\xAF\\x80été\\xE2\\x82"))},
        CommandLineCase{"a name not in UTF-8 after the end of the options",
                        {"--menu", "--", "-caf\xe9"},
                        Action::Refuse,
                        std::nullopt,
                        false,
                        kNotUtf8Message.arg(QStringLiteral("-caf\\xE9"))},
        CommandLineCase{"help after a name not in UTF-8",
                        {"caf\xe9", "--help"},
                        Action::ShowHelp,
                        QString::fromUtf16(u"caf\uFFFD"),
                        false,
                        kNone},
        CommandLineCase{"an unknown option",
                        {"--bogus"},
                        Action::Refuse,
                        std::nullopt,
                        false,
                        QStringLiteral("Option inconnue : --bogus")},
        CommandLineCase{
            "a short option", {"-h"}, Action::Refuse, std::nullopt, false, QStringLiteral("Option inconnue : -h")},
        CommandLineCase{"two folders",
                        {"a", "b"},
                        Action::Refuse,
                        std::nullopt,
                        false,
                        QString::fromUtf16(u"Un seul dossier de travail peut être donné.")}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
        // Copy of the label, edited in place. GoogleTest accepts only letters, digits and '_' in a
        // parameter name.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Ties the installed desktop entry to the parser: the menu must start the program in its menu mode
// without naming a folder.
TEST(CommandLine, TheMenuEntryStartsAMenuStart)
{
    // The desktop entry's command, less the program's name.
    QFile entry(QStringLiteral(NOCTILOG_DESKTOP_ENTRY));
    // NOCTILOG_DESKTOP_ENTRY is the path of the entry file, given to the build. Without it the
    // test stops here.
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList exec;
    // Every line is read, and each "Exec=" line overwrites exec, so the last one counts.
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        // "Exec=" is five characters, so mid(5) keeps just the command, which is then cut at
        // single spaces.
        if (line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5).split(QLatin1Char(' '));
    }
    // The first word must be the bare program name. value(0) gives an empty string rather than
    // failing when no Exec line was found.
    ASSERT_EQ(exec.value(0), QStringLiteral("noctilog"));
    QList<QByteArray> arguments;
    // The remaining words become the argument bytes, as UTF-8, the way the system would pass them.
    for (const QString& argument : exec.mid(1))
        arguments << argument.toUtf8();
    const StartRequest request = ParseCommandLine(arguments);
    EXPECT_EQ(request.action, Action::Run);
    EXPECT_TRUE(request.fromMenu);
    EXPECT_FALSE(request.folder);
}

// ---------------------------------------------------------------- the documents folder

// A home of its own for one test, with the configuration of xdg-user-dirs in it.
class Home : public testing::Test {
protected:
    // Builds a fresh home under a temporary root and points HOME and XDG_CONFIG_HOME into it.
    // xdg-user-dirs and the program then read only this test's configuration.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_home = QDir(m_root.path()).filePath(QStringLiteral("maison"));
        ASSERT_TRUE(QDir().mkpath(m_home));
        // saveVariable records the former value before overwriting, so TearDown can put it back.
        saveVariable("HOME", m_home);
        saveVariable("XDG_CONFIG_HOME", QDir(m_home).filePath(QStringLiteral(".config")));
    }
    // Restores each variable in the order saved. A variable that was unset before is unset again
    // rather than left empty.
    void TearDown() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

    // Runs one of xdg-user-dirs' commands in this home; its standard output.
    QString runXdgUserDirs(const QString& program, const QStringList& arguments)
    {
        // The commands inherit this process's environment, so they see the HOME set in SetUp.
        QProcess process;
        process.start(program, arguments);
        // Waits at most 30 s. These are EXPECTs, so a failure is reported but the output read so
        // far is still returned.
        EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                         << process.readAllStandardError().toStdString();
        // trimmed drops the trailing newline, so xdg-user-dir's answer compares equal to the path
        // set.
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    // Absolute path of "maison" inside the temporary root.
    QString m_home;

private:
    // The optional tells "unset" from "set to an empty value", which TearDown treats differently.
    void saveVariable(const char* name, const QString& value)
    {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value.toLocal8Bit());
    }

    // Deleted with the fixture, after TearDown has restored the environment.
    QTemporaryDir m_root;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// With no user-dirs file written, the documents fall back to $HOME/Documents, and the menu folder
// is Noctilog inside it.
TEST_F(Home, WithoutTheFoldersOfXdgUserDirsTheDocumentsAreInDocuments)
{
    EXPECT_EQ(DocumentsFolder(), m_home + QStringLiteral("/Documents"));
    EXPECT_EQ(MenuWorkingFolder(), m_home + QStringLiteral("/Documents/Noctilog"));
}

// Checks that the program follows the DOCUMENTS entry that xdg-user-dirs writes, using a name with
// spaces, an apostrophe and accents.
TEST_F(Home, TheDocumentsAreWhereXdgUserDirsSays)
{
    const QString documents = m_home + QString::fromUtf16(u"/Mes documents d'été");
    runXdgUserDirs(QStringLiteral("xdg-user-dirs-update"),
                   {QStringLiteral("--set"), QStringLiteral("DOCUMENTS"), documents});
    // ASSERT that the tool reads the value back before judging the program, so a broken tool setup
    // does not look like a program fault.
    ASSERT_EQ(runXdgUserDirs(QStringLiteral("xdg-user-dir"), {QStringLiteral("DOCUMENTS")}), documents);
    EXPECT_EQ(DocumentsFolder(), documents);
    EXPECT_EQ(MenuWorkingFolder(), documents + QStringLiteral("/Noctilog"));
}

// The order of choice: a named folder wins even from the menu, the menu alone gives the menu
// folder, and a plain start chooses no folder.
TEST_F(Home, AStartFromTheMenuWorksInTheMenuFolderAndAFolderNamedWins)
{
    StartRequest menu;
    menu.fromMenu = true;
    EXPECT_EQ(ChosenWorkingFolder(menu), MenuWorkingFolder());
    menu.folder = QStringLiteral("astro");
    EXPECT_EQ(ChosenWorkingFolder(menu), QStringLiteral("astro"));
    EXPECT_EQ(ChosenWorkingFolder(StartRequest{}), std::nullopt);
}

// ---------------------------------------------------------------- entering the folder

struct FolderCase {
    // Label; non-alphanumerics become '_' in the test name, as for the command line.
    const char* name;
    // Made in a fresh folder before the test: folders end with '/'; files hold
    // one list line.
    QStringList before;
    // Relative to the fresh folder, as passed to EnterWorkingFolder.
    QString folder;
    // The message, with %1 for the folder as given; empty when it is entered.
    QString message;
    // Every file under the fresh folder afterwards, as "path size".
    QStringList after;
};

// Every file under the folder, as "path size", sorted.
QStringList filesUnder(const QString& root)
{
    // The format matches FolderCase::after, so the two lists compare directly.
    QStringList files;
    // Hidden and System make files such as dotfiles count too. Subdirectories makes the walk go to
    // any depth.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // Paths are relative to root, so the expected lists need not know the temporary path.
        files << QDir(root).relativeFilePath(file.filePath()) + QLatin1Char(' ') + QString::number(file.size());
    }
    // Sorted because QDirIterator gives no fixed order.
    files.sort();
    return files;
}

// The four equipment lists of a folder the program made: empty files.
QStringList emptyListsIn(const QString& folder)
{
    // Each entry reads "<folder>/<list> 0", matching filesUnder's format: the four lists the
    // program writes, all empty.
    QStringList files;
    for (const char* list : {"filtre.txt", "oculaire.txt", "telescope.txt", "webcam.txt"})
        files << folder + QLatin1Char('/') + QLatin1String(list) + QStringLiteral(" 0");
    return files;
}

// Parameterised over FolderCase. The later TEST with the same suite name covers the case that
// needs real permissions.
class EnteringTheFolder : public testing::TestWithParam<FolderCase> {};

TEST_P(EnteringTheFolder, EntersItOrSaysWhyAndWritesListsOnlyInAFolderItMade)
{
    const FolderCase& c = GetParam();
    // Paths in c.before are relative to the current folder, and QDir::currentPath() after this
    // line is taken as the start.
    ScopedWorkDir start;
    for (const QString& path : c.before) {
        if (path.endsWith(QLatin1Char('/')))
            ASSERT_TRUE(QDir().mkpath(path));
        else
            writeBytes(path.toStdString(), "telescope\r\r\n");
    }
    // Taken before the call, because a successful EnterWorkingFolder changes the current folder.
    const QString startFolder = QDir::currentPath();

    const QString message = EnterWorkingFolder(c.folder);

    // An empty c.message means the folder must be entered.
    if (c.message.isEmpty()) {
        EXPECT_EQ(message, QString());
        // canonicalFilePath resolves the trailing slash and any "..". So "astro/" and "astro" both
        // match the folder actually entered.
        EXPECT_EQ(QDir::currentPath(), QFileInfo(QDir(startFolder).filePath(c.folder)).canonicalFilePath());
    } else {
        // The message names the folder as given, so "astro/nuit" appears whole and is not cut to
        // the file "astro".
        EXPECT_EQ(message, c.message.arg(c.folder));
        EXPECT_EQ(QDir::currentPath(), startFolder);
        // Nothing was made.
        QStringList made = QDir(startFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QStringList expected;
        for (const QString& path : c.before)
            expected << path.section(QLatin1Char('/'), 0, 0);
        made.sort();
        expected.sort();
        // "astro/" and "astro/telescope.txt" both give "astro". The list is sorted first, so the
        // duplicates sit side by side.
        expected.removeDuplicates();
        EXPECT_EQ(made, expected);
    }
    // What was there is as it was; lists only where a folder was made.
    QStringList after = c.after;
    after.sort();
    EXPECT_EQ(filesUnder(startFolder), after);
}

const QString kNotAFolderMessage =
    QString::fromUtf16(u"Impossible de travailler dans « %1 » : ce n'est pas un dossier.");
const QString kCannotCreateMessage = QString::fromUtf16(u"Impossible de créer le dossier « %1 ».");
// 12 is the size of the line that every file in c.before receives.
const QString kOneList = QStringLiteral("astro/telescope.txt 12");

// Traced rules: an existing folder gets no lists, even when it holds only one. A missing folder,
// with any missing parents, gets the four empty lists only in the innermost folder. A file, or a
// path through a file, is refused, each with its own message. An empty name is refused and nothing
// is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnteringTheFolder,
    testing::Values(
        FolderCase{"an existing folder", {QStringLiteral("astro/")}, QStringLiteral("astro"), QString(), {}},
        FolderCase{"an existing folder named with a slash",
                   {QStringLiteral("astro/")},
                   QStringLiteral("astro/"),
                   QString(),
                   {}},
        FolderCase{"a missing folder", {}, QStringLiteral("astro"), QString(), emptyListsIn(QStringLiteral("astro"))},
        FolderCase{"a missing folder named with a slash",
                   {},
                   QStringLiteral("astro/"),
                   QString(),
                   emptyListsIn(QStringLiteral("astro"))},
        FolderCase{
            "missing parents too", {}, QStringLiteral("a/b/c"), QString(), emptyListsIn(QStringLiteral("a/b/c"))},
        FolderCase{"a missing folder in an existing one",
                   {QStringLiteral("astro/"), QStringLiteral("astro/telescope.txt")},
                   QStringLiteral("astro/2024"),
                   QString(),
                   QStringList{kOneList} + emptyListsIn(QStringLiteral("astro/2024"))},
        FolderCase{"a name beyond Windows-1252",
                   {},
                   QString::fromUtf16(u"Nuits d'été ☾"),
                   QString(),
                   emptyListsIn(QString::fromUtf16(u"Nuits d'été ☾"))},
        FolderCase{"a folder that holds one list",
                   {QStringLiteral("astro/"), QStringLiteral("astro/telescope.txt")},
                   QStringLiteral("astro"),
                   QString(),
                   {kOneList}},
        FolderCase{"a file",
                   {QStringLiteral("astro")},
                   QStringLiteral("astro"),
                   kNotAFolderMessage,
                   {QStringLiteral("astro 12")}},
        FolderCase{"under a file",
                   {QStringLiteral("astro")},
                   QStringLiteral("astro/nuit"),
                   kCannotCreateMessage,
                   {QStringLiteral("astro 12")}},
        FolderCase{"an empty name", {}, QString(), QString::fromUtf16(u"Le nom du dossier de travail est vide."), {}}),
    [](const testing::TestParamInfo<FolderCase>& info) {
        // The same conversion as for the command line: non-alphanumerics become '_'.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(EnteringTheFolder, AFolderThatCannotBeOpenedIsRefused)
{
    // Root ignores the permission bits, so the folder would open and the case could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root opens every folder: this case needs an ordinary user";
    ScopedWorkDir start;
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("closed")));
    // Clearing every permission makes the folder impossible to enter or list.
    ASSERT_TRUE(QFile::setPermissions(QStringLiteral("closed"), QFile::Permissions()));
    EXPECT_EQ(EnterWorkingFolder(QStringLiteral("closed")),
              QString::fromUtf16(u"Impossible d'ouvrir le dossier « closed »."));
    // A refused folder leaves the current folder where it was.
    EXPECT_EQ(QDir::currentPath(), start.path());
    // Gives the owner access back so the temporary folder can be removed. Because the checks above
    // are EXPECTs, this line runs even when they fail.
    QFile::setPermissions(QStringLiteral("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ---------------------------------------------------------------- the installed guide

struct GuideCase {
    const char* name;
    // Whether guide.html sits in the program's own folder, as in a build tree.
    bool besideTheProgram;
    // Whether guide.html sits in usr/share/doc/noctilog under the same root.
    bool installed;
    // Path of the guide expected from UserGuideFile, appended to the temporary root.
    const char* expected; // under the root
};

class TheGuide : public testing::TestWithParam<GuideCase> {};

// The root imitates an installed layout, with the program in usr/bin and the documentation in
// usr/share/doc/noctilog. Only the program's folder is passed in.
TEST_P(TheGuide, IsTheOneBesideTheProgramElseTheInstalledOne)
{
    const GuideCase& c = GetParam();
    QTemporaryDir root;
    const QString program = root.path() + QStringLiteral("/usr/bin");
    ASSERT_TRUE(QDir().mkpath(program));
    if (c.besideTheProgram)
        writeBytes((program + QStringLiteral("/guide.html")).toStdString(), "<html></html>");
    if (c.installed) {
        ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/usr/share/doc/noctilog")));
        writeBytes((root.path() + QStringLiteral("/usr/share/doc/noctilog/guide.html")).toStdString(), "<html></html>");
    }
    // Exact path compared, so the result must be built from the program path given, not from the
    // real installation.
    EXPECT_EQ(UserGuideFile(program), root.path() + QString::fromLatin1(c.expected));
}

// The guide beside the program wins when both exist. When neither exists, the path beside the
// program is still returned rather than nothing.
INSTANTIATE_TEST_SUITE_P(Layouts, TheGuide,
                         testing::Values(GuideCase{"BuildTree", true, false, "/usr/bin/guide.html"},
                                         GuideCase{"Both", true, true, "/usr/bin/guide.html"},
                                         GuideCase{"Installed", false, true, "/usr/share/doc/noctilog/guide.html"},
                                         GuideCase{"Neither", false, false, "/usr/bin/guide.html"}),
                         [](const testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.name); });

} // namespace
