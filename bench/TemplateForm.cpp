// The whole-process benchmark's middle figure: the form's own template shown by
// a program that does nothing else (no list read, no value exchanged, no
// picture, no camera library), drawn with the dialogs' style. Noctilog beyond
// it is the program's own work; it beyond the bare dialog is what the form's
// controls cost Qt.
#include "platform/widgets/Style.h"
#include "ui_NoctilogDlg.h"

#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setStyle(new DialogStyle);
    QDialog dialog;
    Ui::NoctilogDlg form;
    form.setupUi(&dialog);
    dialog.show();
    return application.exec();
}
