// The whole-process benchmark's baseline: the least a Qt program does to show a
// dialog of 40 controls whose four editable combo boxes hold the four equipment
// lists of the current folder, sorted with the same collator as the form.
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialog;
    auto* grid = new QGridLayout(&dialog);
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int row = 0;
    // 4 labels and 4 combo boxes.
    for (const char* name : {"telescope.txt", "oculaire.txt", "webcam.txt", "filtre.txt"}) {
        QStringList values;
        QString defaultValue;
        QFile file(QString::fromLatin1(name));
        if (file.open(QIODevice::ReadOnly)) {
            while (!file.atEnd()) {
                QByteArray line = file.readLine();
                while (line.endsWith('\n') || line.endsWith('\r'))
                    line.chop(1);
                const bool marked = line.startsWith('*');
                const QString value = QString::fromLatin1(marked ? line.mid(1) : line);
                if (marked)
                    defaultValue = value;
                values << value;
            }
        }
        std::stable_sort(values.begin(), values.end(),
                         [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems(values);
        combo->setCurrentIndex(combo->findText(defaultValue, Qt::MatchStartsWith));
        grid->addWidget(new QLabel(QString::fromLatin1(name)), row, 0);
        grid->addWidget(combo, row++, 1);
    }
    // 10 labels and 10 fields, 6 buttons and 6 check boxes: 40 controls.
    for (int i = 0; i < 10; ++i) {
        grid->addWidget(new QLabel(QStringLiteral("Champ %1").arg(i)), row, 0);
        grid->addWidget(new QLineEdit, row++, 1);
    }
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QPushButton(QStringLiteral("Bouton %1").arg(i)), row, 0);
        grid->addWidget(new QCheckBox(QStringLiteral("Case %1").arg(i)), row++, 1);
    }
    dialog.show();
    return application.exec();
}
