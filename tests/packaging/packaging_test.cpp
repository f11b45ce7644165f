// What the package installs beside the program, checked against the sources it
// is made from: the camera access rule against the table of known webcams, the
// theme's icons against the program's icon, and the manual page and the guide
// against the program's own texts.
#include "noctilog/app/CommandLine.h"
#include "noctilog/app/HelpText.h"
#include "noctilog/res/Texts.h"
#include "sensora/camera/Identification.h"

#include "platform/widgets/DataExchange.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

// Texts in GoogleTest's messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The path is taken as UTF-8. A file that fails to open is recorded as a failure, and the caller
// gets empty text and goes on with it.
QString readText(const char* path)
{
    QFile file(QString::fromUtf8(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// Turns the program's CString texts into QString so they can sit in QStringLists beside the
// document text.
QString text(const CString& cp1252) { return cp1252.toQString(); }

// ---------------------------------------------------------------- the camera access rule

QStringList ruleLines()
{
    // Lines are split on '\n' only and not trimmed, so a '\r' or a trailing blank would keep a
    // rule line from matching ruleFor exactly.
    QStringList rules;
    for (const QString& line : readText(NOCTILOG_UDEV_RULE).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            rules << line;
    }
    return rules;
}

// Builds the single exact line the rule file must hold for one id pair, with each id as four-digit
// zero-padded lowercase hex. Example: 0x046D, 0x08B8 gives idVendor=="046d" and idProduct=="08b8".
QString ruleFor(unsigned short vendor, unsigned short product)
{
    return QStringLiteral("SUBSYSTEM==\"usb\", ENV{DEVTYPE}==\"usb_device\", ATTR{idVendor}==\"%1\", "
                          "ATTR{idProduct}==\"%2\", TAG+=\"uaccess\"")
        .arg(vendor, 4, 16, QLatin1Char('0'))
        .arg(product, 4, 16, QLatin1Char('0'));
}

// Each table camera must have exactly one line, and the total line count must equal the table
// size; together these make the table and the rule file match one to one.
TEST(CameraAccessRule, EveryKnownWebcamHasItsLineAndNothingElseHasOne)
{
    const QStringList rules = ruleLines();
    const std::vector<cam_known_webcam> table = cam_known_webcams();
    ASSERT_FALSE(table.empty());
    for (const cam_known_webcam& camera : table)
        EXPECT_EQ(rules.count(ruleFor(camera.vendor, camera.product)), 1) << camera.text;
    EXPECT_EQ(rules.size(), qsizetype(table.size()));
}

// Each table entry must be identified by cam_identify as a known model equal to the table's model
// and with the same text; the set catches two entries that share a vendor and product pair.
TEST(CameraAccessRule, TheTableListsTheCamerasTheLibraryRecognises)
{
    std::set<std::pair<int, int>> seen;
    for (const cam_known_webcam& camera : cam_known_webcams()) {
        int model = 0;
        char identified[CAM_IDENTIFY_TEXT_SIZE] = "";
        cam_identify(camera.vendor, camera.product, &model, identified);
        EXPECT_NE(model, CAM_MODEL_UNKNOWN) << camera.text;
        EXPECT_EQ(model, camera.model) << camera.text;
        EXPECT_STREQ(identified, camera.text);
        EXPECT_TRUE(seen.insert({camera.vendor, camera.product}).second) << camera.text;
    }
}

// One id pair and whether the rule file must list it.
struct Camera {
    unsigned short vendor;
    unsigned short product;
    bool inTheRule;
};

class CameraInTheRule : public testing::TestWithParam<Camera> {};

// The rule file is reread for every parameter row; the result must be listed exactly for the rows
// marked true.
TEST_P(CameraInTheRule, OnlyIfTheLibraryRecognisesIt)
{
    EXPECT_EQ(ruleLines().contains(ruleFor(GetParam().vendor, GetParam().product)), GetParam().inTheRule);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraInTheRule,
                         testing::Values(Camera{0x0471, 0x0302, true},  // Philips PCA645VC
                                         Camera{0x0471, 0x0311, true},  // Philips ToUCam Pro
                                         Camera{0x0471, 0x0313, true},  // Philips ToUCam XS
                                         Camera{0x069A, 0x0001, true},  // Askey VC010
                                         Camera{0x046D, 0x08B8, true},  // Logitech, reserved id
                                         Camera{0x055D, 0x9001, true},  // Samsung MPC-C30
                                         Camera{0x041E, 0x4011, true},  // Creative Webcam Pro Ex
                                         Camera{0x04CC, 0x8116, true},  // Sotec Afina Eye
                                         Camera{0x0D81, 0x1910, true},  // Visionite VCS-UM100
                                         Camera{0x0471, 0x0305, false}, // an unknown Philips
                                         Camera{0x046D, 0x08B9, false}, // an unknown Logitech
                                         Camera{0x1D6B, 0x0002, false}  // a hub
                                         ),
                         [](const testing::TestParamInfo<Camera>& info) {
                             // "v%04xp%04x" gives 10 characters plus the terminator, well within
                             // 16, and only letters and digits, as GoogleTest requires in
                             // parameter names; for example "v0471p0311".
                             char name[16];
                             std::snprintf(name, sizeof name, "v%04xp%04x", info.param.vendor, info.param.product);
                             return std::string(name);
                         });

// ---------------------------------------------------------------- the icons

QImage iconOfTheProgram(int size)
{
    // The icon file may hold several pictures: the loop reads the first one before any jump and
    // returns the first whose width equals the size, converted to ARGB32 so pixels compare in one
    // format. A null image means no picture of that size.
    QImageReader reader(QStringLiteral(NOCTILOG_PROGRAM_ICON));
    do {
        QImage image = reader.read();
        if (image.width() == size)
            return image.convertToFormat(QImage::Format_ARGB32);
    } while (reader.jumpToNextImage());
    return QImage();
}

QImage themeIcon(int size)
{
    // %1 appears twice and both are filled with the size, giving for example
    // "/32x32/apps/noctilog.png"; a missing file gives a null image, which then fails on size in
    // samePicture.
    return QImage(QStringLiteral(NOCTILOG_HICOLOR "/%1x%1/apps/noctilog.png").arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

// Two pictures alike: the same colour wherever either is not transparent.
::testing::AssertionResult samePicture(const QImage& a, const QImage& b)
{
    // Sizes are checked first, so the pixel loop stays inside both images.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Alpha must match everywhere; the colour, compared as the whole ARGB value, only
            // where the pixel is not fully transparent, so two transparent pixels with different
            // RGB still count as alike.
            if (qAlpha(p) != qAlpha(q) || (qAlpha(p) != 0 && p != q))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(ThemeIcons, TheSmallOnesAreThePicturesOfTheProgramIcon)
{
    // The 16- and 32-pixel theme icons must match the program icon's own pictures of those sizes.
    for (int size : {16, 32}) {
        const QImage program = iconOfTheProgram(size);
        ASSERT_FALSE(program.isNull()) << size;
        EXPECT_TRUE(samePicture(themeIcon(size), program)) << size;
    }
}

TEST(ThemeIcons, TheLargeOnesAreThe32PixelPictureEnlarged)
{
    const QImage small = iconOfTheProgram(32);
    ASSERT_FALSE(small.isNull());
    for (int size : {48, 64, 128, 256}) {
        const QImage large = themeIcon(size);
        ASSERT_EQ(large.size(), QSize(size, size));
        QImage expected(size, size, QImage::Format_ARGB32);
        // Nearest-neighbour enlargement with integer division: at size 48, x = 1 maps to source 0
        // (32 / 48) and x = 47 to source 31 (1504 / 48); at 64 each source pixel becomes a 2×2
        // block.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                expected.setPixel(x, y, small.pixel(x * 32 / size, y * 32 / size));
        EXPECT_TRUE(samePicture(large, expected)) << size;
    }
}

TEST(ThemeIcons, TheScalableOneDrawsThe32PixelPicture)
{
    const QString svg = readText(NOCTILOG_HICOLOR "/scalable/apps/noctilog.svg");
    // The drawing is only checked against the 32-pixel picture, so its coordinate space must be
    // exactly 32 by 32.
    ASSERT_TRUE(svg.contains(QStringLiteral("viewBox=\"0 0 32 32\"")));
    QImage drawn(32, 32, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    // Only rect elements with exactly this attribute order, integer values and a six-digit
    // lowercase colour are matched; any other shape is not painted here and would make the
    // comparison fail.
    const QRegularExpression rect(
        QString::fromLatin1(R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)" fill="#([0-9a-f]{6})"/>)re"));
    int rects = 0;
    for (const QRegularExpressionMatch& m : rect.globalMatch(svg)) {
        ++rects;
        // Each matched rect is painted fully opaque; pixels no rect covers stay transparent and so
        // must be transparent in the program icon too.
        const QRgb colour = 0xFF000000u | m.captured(5).toUInt(nullptr, 16);
        for (int y = m.captured(2).toInt(); y < m.captured(2).toInt() + m.captured(4).toInt(); ++y)
            for (int x = m.captured(1).toInt(); x < m.captured(1).toInt() + m.captured(3).toInt(); ++x)
                drawn.setPixel(x, y, colour);
    }
    // More than 32 matches are required, so a regex that finds little or nothing fails here rather
    // than only in the pixel comparison.
    EXPECT_GT(rects, 32);
    EXPECT_TRUE(samePicture(drawn, iconOfTheProgram(32)));
}

// ---------------------------------------------------------------- the manual page and the guide

// The words a reader sees, one blank between them.
QString plainWords(QString text)
{
    // Every run of whitespace, line breaks included, becomes one blank and the ends are trimmed: "
    // a\n\tb " gives "a b".
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

QString guideText()
{
    QString html = readText(NOCTILOG_GUIDE);
    // Tags are stripped before entities are decoded, so a decoded "&lt;" cannot be taken as the
    // start of a tag.
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // "&amp;" is decoded last, so "&amp;lt;" becomes the text "&lt;" and not "<".
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return plainWords(html);
}

QString manualPageText()
{
    QStringList words;
    for (QString line : readText(NOCTILOG_MANUAL_PAGE).split(QLatin1Char('\n'))) {
        // Lines starting with the roff comment mark `.\"` are dropped.
        if (line.startsWith(QLatin1String(".\\\"")))
            continue;
        // A macro line keeps only the words after its first blank: ".B --menu" gives "--menu", and
        // a macro with no arguments, such as ".PP", gives an empty line.
        if (line.startsWith(QLatin1Char('.')))
            line = line.section(QLatin1Char(' '), 1); // the macro's arguments
        // "\e" is replaced last, so "\e-" ends as "\-" and is not read again as the escape for a
        // hyphen.
        line.replace(QStringLiteral("\\-"), QStringLiteral("-"))
            .replace(QStringLiteral("\\(bu"), QString())
            .replace(QStringLiteral("\\&"), QString())
            .replace(QStringLiteral("\\e"), QStringLiteral("\\"));
        words << line;
    }
    // Lines are joined with blanks before whitespace is collapsed, so a message the page breaks
    // across lines still matches.
    return plainWords(words.join(QLatin1Char(' ')));
}

// What the program says and the documents must name, as the program says it.
QStringList namedMessages()
{
    // The messages are built with these exact words, so the guide and the manual page must show
    // them with the same words to contain the message verbatim.
    const CString path("CHEMIN");
    const QString folder = QStringLiteral("DOSSIER");
    QStringList messages{
        text(kMissingSavePath),
        text(ReplaceQuestion(path)),
        text(CannotOpenMessage(path)),
        text(WriteFailedMessage(path)),
        text(NotAFileMessage(path)),
        text(kNoLogFileMessage),
        text(EquipmentListOpenError("telescope.txt")),
        text(ListWriteError("telescope.txt")),
        text(MissingCameraEntryMessage("OnWebCam")),
        text(kWebcamListSaveError),
        text(kDeleteWebcamQuestion),
        text(kAllFieldsRequired),
        text(kNoSeparatorAllowed),
        text(kFieldsTooLong),
        text(kTooManyFolders),
        text(kEmptyFolderName),
        text(kNotAFolder).arg(folder),
        text(kCannotCreateFolder).arg(folder),
        text(kCannotEnterFolder).arg(folder),
        text(kFolderNameNotUtf8).arg(folder),
        text(kUnknownOption).arg(QStringLiteral("--xyz")),
        text(kVersionLine),
        text(ExchangeMessages::kNotAnInteger),
        text(ExchangeMessages::kIntegerRange).arg(-30).arg(50),
        text(ExchangeMessages::kMaxChars).arg(3),
        text(kMissingCapturePath),
        text(CaptureUnreadableMessage(path)),
        text(NotACaptureMessage(path)),
        text(NoCaptureSettingsMessage(path)),
        text(LogbookText::kLeftOutWithoutMoment).arg(QStringLiteral("N")),
        // The camera library's own messages: the ids in decimal, the video node.
        QStringLiteral("Error while accessing device 1137 / 785"),
        QStringLiteral("Error while opening /dev/video0:"),
    };
    // Messages get the same whitespace collapsing as the documents, so line breaks and double
    // blanks in either do not matter.
    for (QString& message : messages)
        message = plainWords(message);
    return messages;
}

QStringList helpOptions()
{
    QStringList options;
    // Matches "--" followed by lowercase letters, or by nothing, which is how a bare "--" is
    // found. The lookbehind refuses a match after a letter, digit, underscore or hyphen, so "a--b"
    // yields nothing.
    const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z]*"));
    for (const QRegularExpressionMatch& m : option.globalMatch(text(kHelpText)))
        options << m.captured(0);
    // Duplicates are removed while keeping first occurrences, so the list follows the order of
    // first mention in the help text.
    options.removeDuplicates();
    return options;
}

TEST(Documents, TheHelpNamesEveryOption)
{
    // The exact list and its order: any option added to or dropped from the help text must be
    // reflected here.
    EXPECT_EQ(helpOptions(), (QStringList{QStringLiteral("--menu"), QStringLiteral("--help"),
                                          QStringLiteral("--version"), QStringLiteral("--")}));
    for (const QString& option : helpOptions()) {
        // Each option is parsed alone as a one-argument command line and must not be refused.
        const StartRequest request = ParseCommandLine({option.toUtf8()});
        EXPECT_NE(request.action, StartRequest::Action::Refuse) << option.toStdString();
    }
}

TEST(Documents, TheManualPageAndTheGuideNameEveryOptionAndMessage)
{
    const QString guide = guideText();
    const QString manual = manualPageText();
    // "--" alone cannot be looked for: every option holds it.
    QStringList expected = namedMessages() + helpOptions();
    expected.removeAll(QStringLiteral("--"));
    for (const QString& words : expected) {
        EXPECT_TRUE(guide.contains(words)) << "the guide lacks: " << words.toStdString();
        EXPECT_TRUE(manual.contains(words)) << "the manual page lacks: " << words.toStdString();
    }
}

// The window manager takes Alt+Space for its own menu on every common Linux
// desktop: the documents send the user to the right click and to F1.
TEST(Documents, TheyOpenTheGuideWithF1AndTheAboutBoxWithARightClick)
{
    // The README only has its whitespace collapsed, with no tag or macro stripping, before the
    // same phrases are looked for.
    const std::pair<const char*, QString> documents[] = {
        {"the guide", guideText()},
        {"the manual page", manualPageText()},
        {"the README", plainWords(readText(NOCTILOG_README))},
    };
    for (const auto& [name, words] : documents) {
        EXPECT_TRUE(words.contains(QStringLiteral("F1"))) << name;
        EXPECT_TRUE(words.contains(QStringLiteral("A propos de Noctilog..."))) << name;
        // Either the French or the English phrasing of the right click satisfies the check.
        EXPECT_TRUE(words.contains(QStringLiteral("clic droit sur le fond du formulaire")) ||
                    words.contains(QStringLiteral("right-click the form's background")))
            << name;
        // Neither language may mention the Alt+Space shortcut.
        EXPECT_FALSE(words.contains(QStringLiteral("Alt+Espace")) || words.contains(QStringLiteral("Alt+Space")))
            << name;
    }
}

} // namespace
