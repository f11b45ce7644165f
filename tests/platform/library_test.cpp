// Where LoadLibrary looks for a library named by its file name: beside the
// program, then in the folders the program gives, in their order, and nowhere
// else that a test could have put it.
#include "platform/core/Library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

namespace {

// The probe's file name; SetUp requires a copy of it beside the test program, and that copy is the
// one TheProgramsOwnFolderComesFirst expects to be loaded.
constexpr const char* kProbe = "libnoctilog_probe.so";

// The file a loaded library was loaded from.
QString loadedFrom(HMODULE module)
{
    link_map* map = nullptr;
    // RTLD_DI_LINKMAP gives the loader's entry for the handle, whose l_name is the path it opened;
    // a failed query yields an empty string, which no expected path equals.
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return QString();
    return QString::fromLocal8Bit(map->l_name);
}

// Each test gets its own temporary root, and TearDown empties the library folder list and frees
// every handle taken through load(), so folders added by one test never reach the next.
class LibraryFolders : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QFile::exists(besideTheProgram())) << "the probe library is built beside the tests";
    }
    void TearDown() override
    {
        ClearLibraryFolders();
        for (HMODULE module : m_loaded)
            FreeLibrary(module);
    }

    static QString besideTheProgram()
    {
        return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kProbe));
    }

    // A folder of the test holding a copy of the probe under a file name.
    QString folderWith(const QString& folder, const QString& fileName)
    {
        const QString path = QDir(m_root.path()).filePath(folder);
        EXPECT_TRUE(QDir().mkpath(path));
        // An empty file name makes just the folder, for a folder that holds no probe.
        if (!fileName.isEmpty()) {
            EXPECT_TRUE(QFile::copy(besideTheProgram(), QDir(path).filePath(fileName)));
        }
        return path;
    }

    HMODULE load(const char* fileName)
    {
        HMODULE module = LoadLibrary(fileName);
        // Only handles that loaded are kept, so TearDown frees each successful load once.
        if (module)
            m_loaded.push_back(module);
        return module;
    }

private:
    QTemporaryDir m_root;
    std::vector<HMODULE> m_loaded;
};

TEST_F(LibraryFolders, TheProgramsOwnFolderComesFirst)
{
    // A copy with the same file name sits in an added folder, yet the one beside the program must
    // win.
    AddLibraryFolder(QFile::encodeName(folderWith(QStringLiteral("private"), QLatin1String(kProbe))).constData());
    HMODULE module = load(kProbe);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(loadedFrom(module), besideTheProgram());
}

TEST_F(LibraryFolders, ThenTheFoldersGivenInTheirOrder)
{
    const QString copy = QStringLiteral("libnoctilog_probe_copy.so");
    // The empty folder comes first and is passed over; both later folders hold the copy, so the
    // one added first must be loaded.
    AddLibraryFolder(QFile::encodeName(folderWith(QStringLiteral("empty"), QString())).constData());
    const QString first = folderWith(QStringLiteral("first"), copy);
    const QString second = folderWith(QStringLiteral("second"), copy);
    AddLibraryFolder(QFile::encodeName(first).constData());
    AddLibraryFolder(QFile::encodeName(second).constData());

    HMODULE module = load("libnoctilog_probe_copy.so");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(loadedFrom(module), QDir(first).filePath(copy));
    // The entry giving back 42 shows that the loaded copy is the probe itself.
    auto probe = reinterpret_cast<int (*)()>(GetProcAddress(module, "noctilog_probe"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe(), 42);
}

TEST_F(LibraryFolders, ALibraryInNoFolderGivenIsNotFound)
{
    const QString folder = folderWith(QStringLiteral("private"), QStringLiteral("libnoctilog_probe_elsewhere.so"));
    // It is not found before its folder is added, not found again once the list is cleared, and
    // found after the folder is added back.
    EXPECT_EQ(load("libnoctilog_probe_elsewhere.so"), nullptr);
    AddLibraryFolder(QFile::encodeName(folder).constData());
    ClearLibraryFolders();
    EXPECT_EQ(load("libnoctilog_probe_elsewhere.so"), nullptr);
    AddLibraryFolder(QFile::encodeName(folder).constData());
    EXPECT_NE(load("libnoctilog_probe_elsewhere.so"), nullptr);
}

TEST_F(LibraryFolders, AFullPathIsLoadedAsItIs)
{
    // This folder is never added: a path with folders in it goes straight to that file.
    const QString folder = folderWith(QStringLiteral("elsewhere"), QStringLiteral("libnoctilog_probe_full.so"));
    const QString path = QDir(folder).filePath(QStringLiteral("libnoctilog_probe_full.so"));
    HMODULE module = load(QFile::encodeName(path).constData());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(loadedFrom(module), path);
}

} // namespace
