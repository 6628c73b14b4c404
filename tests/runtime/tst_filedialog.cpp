// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the Open and Save As dialogs start, seen through the dialog seam: the program folder or the
// user's folders at first, then the folder of the file chosen last.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/OtherUser.h"
#include "FileDialog.h"

class TestFileDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstFolder_data();
    void firstFolder();
    void chosenFolderLeads();
    void ordinaryUserStartsInDocuments();

private:
    QString Path(const QString& name) const { return tmp_->filePath(name); }

    std::unique_ptr<QTemporaryDir> tmp_;
    QByteArray home_;
    QStringList started_;  // the folder each dialog started in
    QStringList answers_;  // what the dialogs answer, in turn
};

void TestFileDialog::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    home_ = qgetenv("HOME");
    // A home of the test's own, whose documents folder is the default one.
    QVERIFY(QDir().mkpath(Path(QStringLiteral("home"))));
    qputenv("HOME", QFile::encodeName(Path(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("home/.config"))));
    started_.clear();
    answers_.clear();
    SetFileDialogPresenter([this](const FileDialogRequest& request) {
        started_.append(request.initialFolder);
        return answers_.isEmpty() ? QString() : answers_.takeFirst();
    });
}

void TestFileDialog::cleanup()
{
    SetFileDialogPresenter({});
    qputenv("HOME", home_);
}

void TestFileDialog::firstFolder_data()
{
    QTest::addColumn<QString>("program");  // the program folder given, below the test's folder
    QTest::addColumn<bool>("documents");   // whether home/Documents exists
    QTest::addColumn<QString>("first");    // where the first dialog starts
    QTest::newRow("a program folder the user may write") << "prog" << true << "prog";
    QTest::newRow("no program folder: the documents folder") << "gone" << true << "home/Documents";
    QTest::newRow("a file for a folder: the documents folder") << "file" << true << "home/Documents";
    QTest::newRow("no documents folder either: home") << "gone" << false << "home";
}

void TestFileDialog::firstFolder()
{
    QFETCH(QString, program);
    QFETCH(bool, documents);
    QFETCH(QString, first);
    QVERIFY(QDir().mkpath(Path(QStringLiteral("prog"))));
    QFile file(Path(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (documents)
        QVERIFY(QDir().mkpath(Path(QStringLiteral("home/Documents"))));
    FileDialogRequest request;
    request.initialFolder = Path(program);
    ShowFileDialog(request);
    // A cancelled dialog chose nothing: the next one starts where the first did.
    ShowFileDialog(request);
    QCOMPARE(started_, QStringList(2, Path(first)));
}

void TestFileDialog::chosenFolderLeads()
{
    QVERIFY(QDir().mkpath(Path(QStringLiteral("prog"))));
    FileDialogRequest open;
    open.initialFolder = Path(QStringLiteral("prog"));
    FileDialogRequest save = open;
    save.mode = FileDialogMode::Save;
    answers_ = {Path(QStringLiteral("a/8.txt")), QString(), Path(QStringLiteral("b/c/9.bmp")),
                Path(QStringLiteral("x"))};
    ShowFileDialog(save);  // Save As chooses a/8.txt
    ShowFileDialog(open);  // Open starts there, and is cancelled
    ShowFileDialog(save);  // still a/, chooses b/c/9.bmp
    ShowFileDialog(open);  // b/c/, chooses x (a name without a folder of its own)
    ShowFileDialog(save);
    QCOMPARE(started_,
             (QStringList{Path(QStringLiteral("prog")), Path(QStringLiteral("a")), Path(QStringLiteral("a")),
                          Path(QStringLiteral("b/c")), tmp_->path()}));
    // A new run starts over.
    ForgetChosenFolder();
    ShowFileDialog(open);
    QCOMPARE(started_.last(), Path(QStringLiteral("prog")));
}

// An installed program folder belongs to root: an ordinary user's first dialog starts in the
// documents folder.
void TestFileDialog::ordinaryUserStartsInDocuments()
{
    QVERIFY(QDir().mkpath(Path(QStringLiteral("home/Documents"))));
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(tmp_->path(), open));
    QVERIFY(QFile::setPermissions(Path(QStringLiteral("home")), open));
    QVERIFY(QFile::setPermissions(Path(QStringLiteral("home/Documents")), open));
    QVERIFY(QDir().mkpath(Path(QStringLiteral("usr/lib/marvisto"))));
    QVERIFY(QFile::setPermissions(Path(QStringLiteral("usr/lib/marvisto")), open & ~QFileDevice::WriteOwner));
    const int inDocuments = testfiles::AsOrdinaryUser([this] {
        FileDialogRequest request;
        request.initialFolder = Path(QStringLiteral("usr/lib/marvisto"));
        ShowFileDialog(request);
        return started_.value(0) == Path(QStringLiteral("home/Documents")) ? 1 : 0;
    });
    QCOMPARE(inDocuments, 1);
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
