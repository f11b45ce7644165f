// The entry point of the program's dialog tests: Qt Test's own, with the
// program's name and pictures given to the platform first, as the program does
// at start-up.
#pragma once

#include "noctilog/form/Resources.h"

#include <QApplication>
#include <QtTest>

#define NOCTILOG_TEST_MAIN(TestObject)                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        InitNoctilogResources();                                                                                       \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
