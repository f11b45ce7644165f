// Where the installed program finds what it ships: its private libraries and
// the user's guide, both given by the build relative to the program's folder,
// so that the installed tree can be moved whole.
#pragma once

#include <QString>

// The folder of the camera library and of the platform's libraries.
QString PrivateLibraryFolder();

// The user's guide the About box links to: beside the program (a build tree),
// else where the package installs it, else beside the program again (the link
// then says nothing opened).
QString UserGuideFile(const QString& programFolder);
