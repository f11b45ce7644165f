#include "noctilog/app/NoctilogApp.h"

#include "noctilog/app/CommandLine.h"
#include "noctilog/app/HelpText.h"
#include "noctilog/res/Texts.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>

static CNoctilogApp theApp;

namespace {

void print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

void printRefusal(const QString& message)
{
    print(stderr, CString(kCommandLineMessagePrefix).toQString() + message + QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv)
{
    // The arguments' bytes as given: the command line reads them itself.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);

    // Answered before the toolkit starts, so they need no display.
    const StartRequest request = ParseCommandLine(arguments);
    switch (request.action) {
    case StartRequest::Action::ShowHelp: print(stdout, CString(kHelpText).toQString()); return 0;
    case StartRequest::Action::ShowVersion:
        print(stdout, CString(kVersionLine).toQString() + QLatin1Char('\n'));
        return 0;
    case StartRequest::Action::Refuse:
        printRefusal(request.message);
        print(stderr, CString(kTryHelp).toQString() + QLatin1Char('\n'));
        return kRefusedStartExitCode;
    case StartRequest::Action::Run: break;
    }

    if (const std::optional<QString> folder = ChosenWorkingFolder(request)) {
        const QString failure = EnterWorkingFolder(*folder);
        if (!failure.isEmpty()) {
            printRefusal(failure);
            if (!request.fromMenu)
                return kRefusedStartExitCode;
            theApp.m_startFailure = CString::FromQString(failure);
        }
    }
    // The command line is the program's own: the toolkit is given none of it.
    int toolkitArgc = 1;
    return AfxWinMain(toolkitArgc, argv);
}
