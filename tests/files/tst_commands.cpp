// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file commands: the dialog layer, the solution text file and the board picture. The dialog
// and the message box are answered by recorders, so nothing modal is ever shown.
#include "FileDialog.h"
#include "MessageBox.h"
#include "OpenFileM.h"
#include "PoiskTochkiM.h"
#include "SaveDoskaM.h"
#include "SaveFileM.h"
#include "SeqInput.h"
#include "apiOpenSaveM.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>
#include <vector>

#include "../support/TestFiles.h"

using testfiles::ReadAll;
using testfiles::WriteAll;

namespace {
// Env() gives this title for language 0 and kEnTitle for the other value, and the error tests
// compare the title of the recorded message box with the same two constants.
const QString kRuTitle = QStringLiteral("Шахматы: Марвисто");
const QString kEnTitle = QStringLiteral("Marvisto");

// Queen i at (kColumns[i], kRows[i]) for n = 8, as the chain construction places them.
const QueenArray kColumns{0, 2, 1, 4, 3, 6, 7, 8, 5};
// Element 0 is filler, so queen 1 stands at (2, 1), queen 5 at (6, 2) and queen 8 at (5, 8).
// Columns, rows and both diagonals are all distinct, which makes this a valid solution and not
// just sample numbers.
const QueenArray kRows{0, 1, 3, 5, 7, 2, 4, 6, 8};
using testfiles::kEightQueensFile;

// A dialog's file types as the user sees them: description, pattern, description, pattern ...
QStringList Flat(const std::vector<FileDialogFilter>& filters)
{
    // Two filters become four strings in order, so a swapped, missing or extra filter shows up in
    // a plain comparison of string lists.
    QStringList flat;
    for (const FileDialogFilter& f : filters)
        flat << f.description << f.pattern;
    return flat;
}

// The queens an array holds: elements 1.. (index 0 is never used).
QList<int> Held(const QueenArray& v)
{
    // The empty check must come first: begin() + 1 on an empty array would step past its end. An
    // array with nothing but the unused element 0 also gives an empty list.
    return v.empty() ? QList<int>() : QList<int>(v.begin() + 1, v.end());
}

// Filled by the callbacks that Hooks() makes. It is reset before each test, so the counts belong
// to one test row.
struct BoardLog {
    int newPoleCalls = 0;
    // -1 means NewPole was not called; no expected board size has that value.
    int32_t sizeAtNewPole = -1;
    std::vector<std::pair<int32_t, int32_t>> queens;
};
}  // namespace

// Qt Test runs init(), then a test slot, then cleanup(), once for each row its _data slot builds.
// Tests choose the dialog's answer with Answer(), run a command, and then check the recorded
// requests, messages, board calls and the files in the temporary folder.
class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void poiskTochki_data();
    void poiskTochki();
    void filterList_data();
    void filterList();
    void dialogRequest_data();
    void dialogRequest();
    void dialogResult_data();
    void dialogResult();
    void qtNameFilter_data();
    void qtNameFilter();
    void realDialogSettings_data();
    void realDialogSettings();
    void commandDialogs_data();
    void commandDialogs();

    void saveEightQueens();
    void saveName_data();
    void saveName();
    void saveErrors_data();
    void saveErrors();
    void cancelDoesNothing();
    void roundTrip_data();
    void roundTrip();
    void openErrors_data();
    void openErrors();
    void longPaths_data();
    void longPaths();
    void abandonedLoad_data();
    void abandonedLoad();
    void thousandRule_data();
    void thousandRule();
    void coordinatesPassedAsRead();
    void readerRobustness_data();
    void readerRobustness();
    void millionsOfRecords();

    void savePicture_data();
    void savePicture();
    void savePictureErrors_data();
    void savePictureErrors();

private:
    FilesEnv Env(int16_t lang) const;
    // The hooks keep a reference to kol, so the variable must outlive them and must be the same
    // one that is handed to OpenFile; a temporary here would leave the reference dangling.
    BoardHooks Hooks(const int32_t& kol);
    // The dialog answers with this text; "%1" stands for the temporary folder and "%2" for the
    // proposed name.
    void Answer(const QString& answer);

    // One folder serves the whole run. cleanup() empties it, so a test has to create the files and
    // subfolders it needs itself.
    QTemporaryDir dir_;
    // Kept with its placeholders; they are replaced when the dialog is requested, because the
    // proposed name is not known earlier.
    QString answer_;
    std::vector<FileDialogRequest> requests_;
    std::vector<MsgBoxCall> messages_;
    BoardLog board_;
};

void TestFiles::init()
{
    // A failure here makes Qt Test skip the test body, so no test runs against a folder that could
    // not be created.
    QVERIFY(dir_.isValid());
    requests_.clear();
    messages_.clear();
    board_ = BoardLog{};
    // Empty is the answer of a cancelled dialog, so a test that never calls Answer() exercises the
    // cancel path.
    answer_.clear();
    // The request is recorded before the answer is made. The lambda captures this object, which is
    // why cleanup() takes it out again.
    SetFileDialogPresenter([this](const FileDialogRequest& request) {
        requests_.push_back(request);
        // Works on a copy, so answer_ keeps its placeholders for a second dialog in the same test.
        // With "%1/%2" and the proposed name "8" the result is the temporary folder followed by
        // "/8".
        return QString(answer_)
            .replace(QLatin1String("%1"), dir_.path())
            .replace(QLatin1String("%2"), request.fileName);
    });
    SetMsgBoxPresenter([this](const MsgBoxCall& call) { messages_.push_back(call); });
}

void TestFiles::cleanup()
{
    // Empty functions replace both recorders, so neither captured pointer to this object stays
    // registered between tests.
    SetFileDialogPresenter({});
    SetMsgBoxPresenter({});
    // This deletes the folder along with its contents, so the next line has to make it again under
    // the same path, which dir_ still refers to.
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
}

FilesEnv TestFiles::Env(int16_t lang) const
{
    FilesEnv env;
    // The dialog tests expect this folder as the initial folder of the request. The owner is not
    // set here; tests that check it set it themselves.
    env.programFolder = dir_.path();
    env.PathSep = QLatin1Char('/');
    env.LangIndex = lang;
    env.TitleText = lang == 0 ? kRuTitle : kEnTitle;
    return env;
}

BoardHooks TestFiles::Hooks(const int32_t& kol)
{
    BoardHooks hooks;
    // Reads kol at the moment of the call, not when the hooks are made. That lets roundTrip() see
    // that the new count is already stored when the board is rebuilt: 8, not the earlier 12.
    hooks.NewPole = [this, &kol] {
        ++board_.newPoleCalls;
        board_.sizeAtNewPole = kol;
    };
    // Appending keeps the order of the calls, so the tests can compare both the positions and the
    // sequence in which the queens were drawn.
    hooks.UstanovkaFerzja = [this](int32_t x, int32_t y) { board_.queens.emplace_back(x, y); };
    // A fixed text independent of the language, so thousandRule() can tell that the message came
    // through this hook.
    hooks.NoDoskaText = [] { return QStringLiteral("Доска не будет показана"); };
    return hooks;
}

void TestFiles::Answer(const QString& answer)
{
    answer_ = answer;
}

// ---- the dialog layer ----

void TestFiles::poiskTochki_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QChar>("sep");
    // The position of the last dot in the final path component, counted from 1, or 0 if there is
    // none. In "8.txt" the dot is the second character, giving 2.
    QTest::addColumn<int>("expected");
    const QChar slash('/');
    const QChar back('\\');
    QTest::newRow("empty") << "" << slash << 0;
    QTest::newRow("no dot") << "8" << slash << 0;
    QTest::newRow("extension") << "8.txt" << slash << 2;
    // The dot is the eighth character, but a separator follows it, so it belongs to the folder and
    // the result is 0.
    QTest::newRow("dot only in a folder") << "/home/a.b/8" << slash << 0;
    QTest::newRow("several dots: the last") << "/x/a.b.c" << slash << 7;
    // A trailing dot counts as a dot found, although no extension follows it. saveName() relies on
    // the same rule: "placement." is saved under exactly that name.
    QTest::newRow("ends in a dot") << "/x/name." << slash << 8;
    QTest::newRow("hidden file") << "/x/.profile" << slash << 4;
    QTest::newRow("backslash folders") << "C:\\dir.x\\file" << back << 0;
    // Here '/' is not the separator, so it does not cut off the dot before it. The dot after
    // "C:\dir\a" is the ninth character.
    QTest::newRow("slash is ordinary with backslash") << "C:\\dir\\a.b/c" << back << 9;
    QTest::newRow("backslash is ordinary with slash") << "/x/a.b\\c" << slash << 5;
}

void TestFiles::poiskTochki()
{
    QFETCH(QString, name);
    QFETCH(QChar, sep);
    QFETCH(int, expected);
    QCOMPARE(PoiskTochki(name, sep), expected);
}

void TestFiles::filterList_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");  // description, pattern, description, pattern ...
    const QStringList all{"All Files (*.*)", "*.*"};
    QTest::newRow("text files") << "(*.txt)"
                                << "*.txt" << (QStringList{"(*.txt)", "*.txt"} + all);
    QTest::newRow("pictures") << "(*.bmp)"
                              << "*.bmp" << (QStringList{"(*.bmp)", "*.bmp"} + all);
    // An empty filter from the caller is left out rather than listed as a blank entry, so the
    // all-files entry becomes the first one.
    QTest::newRow("empty") << ""
                           << "" << all;
}

void TestFiles::filterList()
{
    QFETCH(QString, description);
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    QCOMPARE(Flat(BuildFilterList({description, pattern})), expected);
}

void TestFiles::dialogRequest_data()
{
    // Zero opens and any other value saves; the rows with -1 and 1 show that neither the sign nor
    // the exact number matters.
    QTest::addColumn<int>("saveMode");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("pairs");  // description, pattern, description, pattern ...
    const QStringList all{"All Files (*.*)", "*.*"};
    QTest::newRow("save text") << -1 << "8"
                               << "(*.txt)"
                               << "*.txt" << true << (QStringList{"(*.txt)", "*.txt"} + all);
    QTest::newRow("any non-zero saves") << 1 << "12"
                                        << "(*.bmp)"
                                        << "*.bmp" << true << (QStringList{"(*.bmp)", "*.bmp"} + all);
    QTest::newRow("open") << 0 << ""
                          << "(*.txt)"
                          << "*.txt" << false << (QStringList{"(*.txt)", "*.txt"} + all);
    QTest::newRow("no filter of the caller") << 0 << ""
                                             << ""
                                             << "" << false << all;
}

void TestFiles::dialogRequest()
{
    QFETCH(int, saveMode);
    QFETCH(QString, fileName);
    QFETCH(QString, description);
    QFETCH(QString, pattern);
    QFETCH(bool, save);
    QFETCH(QStringList, pairs);
    // Never shown; the test needs no more than its address, to see that the request carries the
    // owner on.
    QWidget owner;
    FilesEnv env = Env(0);
    env.owner = &owner;
    // The result is ignored: answer_ is still empty, so the call ends as a cancelled dialog and
    // what counts is the recorded request.
    apiOpenSave(env, int16_t(saveMode), fileName, {description, pattern});

    // Must come before front(): a failing QCOMPARE leaves the function, so front() is not reached
    // with an empty vector.
    QCOMPARE(requests_.size(), std::size_t(1));
    const FileDialogRequest& r = requests_.front();
    QCOMPARE(r.mode, save ? FileDialogMode::Save : FileDialogMode::Open);
    QCOMPARE(r.owner, &owner);
    QCOMPARE(r.fileName, fileName);
    QCOMPARE(r.initialFolder, dir_.path());
    QCOMPARE(Flat(r.filters), pairs);
}

void TestFiles::dialogResult_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    // No length of the old name buffer applies: the system decides what it accepts.
    const QString cyrillic = "/tmp/" + QString(200, QChar(0x0444)) + ".txt";
    QTest::newRow("cancel") << ""
                            << "";
    QTest::newRow("a path") << "/home/user/8.txt"
                            << "/home/user/8.txt";
    QTest::newRow("past 255 bytes") << cyrillic << cyrillic;
}

void TestFiles::dialogResult()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    Answer(chosen);
    QCOMPARE(apiOpenSave(Env(0), 0, QString(), {}), expected);
}

void TestFiles::qtNameFilter_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // The description already looks like a pattern, yet the pattern is still appended. The doubled
    // text is what Qt gets, while realDialogSettings() checks that the user sees the description
    // alone.
    QTest::newRow("text files") << "(*.txt)"
                                << "*.txt"
                                << "(*.txt) (*.txt)";
    // Qt takes "*.*" literally and would hide a file named "8", so this pattern is turned into
    // "*". The description keeps its wording.
    QTest::newRow("all files match names without a dot") << "All Files (*.*)"
                                                         << "*.*"
                                                         << "All Files (*.*) (*)";
    // The semicolon form is turned into the list separated by spaces that Qt name filters use.
    QTest::newRow("several patterns") << "Pictures"
                                      << "*.bmp; *.dib"
                                      << "Pictures (*.bmp *.dib)";
    // The space between description and pattern stays even when the description is empty.
    QTest::newRow("no description") << ""
                                    << "*.txt"
                                    << " (*.txt)";
}

void TestFiles::qtNameFilter()
{
    QFETCH(QString, description);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(QtNameFilter({description, pattern}), expected);
}

void TestFiles::realDialogSettings_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("save as") << true << "8";
    QTest::newRow("open") << false << "";
}

void TestFiles::realDialogSettings()
{
    QFETCH(bool, save);
    QFETCH(QString, fileName);
    FileDialogRequest request;
    request.mode = save ? FileDialogMode::Save : FileDialogMode::Open;
    request.fileName = fileName;
    request.filters = BuildFilterList({"(*.txt)", "*.txt"});
    request.initialFolder = dir_.path();

    // Configured but not shown, so the settings can be read back without an event loop or a user.
    QFileDialog dialog;
    ConfigureFileDialog(dialog, request);
    // The widgets looked up below exist in Qt's own dialog and not in a native one, so this option
    // is a condition for the rest of the test.
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    // The dialog does not ask before an existing file is replaced.
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);  // Open takes a name that does not exist
    // With a default suffix Qt would add an extension by itself. It stays empty because the
    // commands add ".txt" or ".bmp" by their own rule, which also covers names ending in a dot.
    QCOMPARE(dialog.defaultSuffix(), QString());
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, in which case the two spellings could differ for the same folder.
    QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(dir_.path()).canonicalPath());
    QCOMPARE(dialog.nameFilters(), (QStringList{"(*.txt) (*.txt)", "All Files (*.*) (*)"}));
    // The type list shows the descriptions exactly as given, the first one chosen.
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    // The widget is found by the object name Qt gives it inside its dialog. Stopping here on null
    // keeps the following lines from dereferencing it.
    QVERIFY(types != nullptr);
    QCOMPARE(types->currentIndex(), 0);
    QCOMPARE(types->count(), 2);
    // nameFilters() holds "(*.txt) (*.txt)" for this entry, so the text shown in the list differs
    // from the filter Qt works with.
    QCOMPARE(types->itemText(0), QStringLiteral("(*.txt)"));
    QCOMPARE(types->itemText(1), QStringLiteral("All Files (*.*)"));
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name != nullptr);
    QCOMPARE(name->text(), fileName);
}

void TestFiles::commandDialogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QStringList>("types");  // description, pattern, description, pattern ...
    const QStringList all{"All Files (*.*)", "*.*"};
    QTest::newRow("save information") << "SaveFile" << true << "8" << (QStringList{"(*.txt)", "*.txt"} + all);
    QTest::newRow("open information") << "OpenFile" << false << "" << (QStringList{"(*.txt)", "*.txt"} + all);
    QTest::newRow("save the picture") << "SaveDoska" << true << "8" << (QStringList{"(*.bmp)", "*.bmp"} + all);
}

void TestFiles::commandDialogs()
{
    QFETCH(QString, command);
    QFETCH(bool, save);
    QFETCH(QString, proposed);
    QFETCH(QStringList, types);
    QWidget owner;
    FilesEnv env = Env(1);
    env.owner = &owner;
    // The two save commands propose this count as the name, hence "8" in the rows; OpenFile
    // proposes nothing.
    int32_t kol = 8;
    QueenArray x = kColumns;
    QueenArray y = kRows;
    // The answer is still empty, so whichever command runs stops after its dialog. Nothing is read
    // or written and a single request is recorded.
    if (command == "SaveFile")
        SaveFile(env, kol, x, y);
    else if (command == "OpenFile")
        OpenFile(env, kol, x, y, Hooks(kol));
    else
        SaveDoska(env, kol, QImage(8, 8, QImage::Format_RGB32));
    QCOMPARE(requests_.size(), std::size_t(1));
    const FileDialogRequest& r = requests_.front();
    QCOMPARE(r.mode, save ? FileDialogMode::Save : FileDialogMode::Open);
    QCOMPARE(r.owner, &owner);
    QCOMPARE(r.fileName, proposed);
    QCOMPARE(r.initialFolder, dir_.path());
    QCOMPARE(Flat(r.filters), types);
}

// ---- the solution text file ----

void TestFiles::saveEightQueens()
{
    Answer("%1/%2");  // the proposed name kept
    SaveFile(Env(0), 8, kColumns, kRows);
    QCOMPARE(requests_.front().fileName, QStringLiteral("8"));
    QCOMPARE(requests_.front().mode, FileDialogMode::Save);
    // The answer ended in "/8" without a dot, so finding the text under "8.txt" shows that
    // SaveFile added the extension.
    QCOMPARE(ReadAll(dir_.filePath("8.txt")), kEightQueensFile);
    QVERIFY(messages_.empty());
}

void TestFiles::saveName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // The extension is added when the last path component has no dot, the case in which
    // PoiskTochki gives 0. A dot in a folder name does not count.
    QTest::newRow("no extension") << "placement"
                                  << "placement.txt";
    QTest::newRow("another extension kept") << "placement.dat"
                                            << "placement.dat";
    QTest::newRow("ends in a dot") << "placement."
                                   << "placement.";
    QTest::newRow("dot only in the folder") << "sub.d/placement"
                                            << "sub.d/placement.txt";
}

void TestFiles::saveName()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // Made anew for each row, since cleanup() has emptied the folder; mkdir() would return false
    // if it were still there.
    QVERIFY(QDir(dir_.path()).mkdir("sub.d"));
    Answer("%1/" + typed);
    SaveFile(Env(1), 8, kColumns, kRows);
    QCOMPARE(ReadAll(dir_.filePath(saved)), kEightQueensFile);
    QVERIFY(messages_.empty());
}

void TestFiles::saveErrors_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // "%1" the temporary folder
    // Both languages go through the same three failures, giving six rows. The row name starts with
    // "ru" or "en" so that a failed row can be told apart.
    for (int lang : {0, 1}) {
        const char* l = lang == 0 ? "ru" : "en";
        // A folder already has the name to be saved. This case has a message of its own,
        // "write-protected", unlike the two below.
        QTest::addRow("%s: folder name", l)
            << lang << "%1/folder.txt"
            << (lang == 0 ? "Файл «%1/folder.txt» защищён от записи." : "File «%1/folder.txt» write-protected.");
        // Typed without an extension, but the message names "8.txt": the text must show the path
        // that was really tried.
        QTest::addRow("%s: missing folder", l)
            << lang << "%1/nodir/8"
            << (lang == 0 ? "Файл «%1/nodir/8.txt» сохранить не возможно." : "File «%1/nodir/8.txt» can not be saved.");
        // /dev/full can be opened, but writing to it fails for lack of space. The error therefore
        // appears after a successful open and must still be reported.
        QTest::addRow("%s: full disk", l)
            << lang << "%1/full.txt"
            << (lang == 0 ? "Файл «%1/full.txt» сохранить не возможно." : "File «%1/full.txt» can not be saved.");
    }
}

void TestFiles::saveErrors()
{
    QFETCH(int, lang);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QVERIFY(QDir(dir_.path()).mkdir("folder.txt"));
    if (typed.endsWith("full.txt")) {
        // The device is not present on every system; there the row is skipped instead of failing.
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        // The link lets the command write to the device through an ordinary path in the temporary
        // folder.
        QVERIFY(QFile::link("/dev/full", dir_.filePath("full.txt")));
    }
    Answer(typed);
    SaveFile(Env(int16_t(lang)), 8, kColumns, kRows);
    QCOMPARE(messages_.size(), std::size_t(1));
    // The expected text still has "%1" in it because the data rows are written without the
    // folder's path.
    QCOMPARE(messages_.front().text, QString(expected).replace("%1", dir_.path()));
    QCOMPARE(messages_.front().title, lang == 0 ? kRuTitle : kEnTitle);
    QCOMPARE(messages_.front().icon, MsgIcon::Error);
}

void TestFiles::cancelDoesNothing()
{
    Answer("");
    SaveFile(Env(0), 8, kColumns, kRows);
    SaveDoska(Env(0), 8, QImage(8, 8, QImage::Format_RGB32));
    int32_t kol = 8;
    QueenArray x = kColumns;
    QueenArray y = kRows;
    OpenFile(Env(0), kol, x, y, Hooks(kol));
    // Three requests show that each command did reach its dialog, so the checks below are about
    // cancelling and not about commands that never started.
    QCOMPARE(requests_.size(), std::size_t(3));
    // No entry at all: a cancelled save must not leave even an empty file behind.
    QCOMPARE(QDir(dir_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QVERIFY(messages_.empty());
    QCOMPARE(kol, 8);
    QVERIFY(x == kColumns && y == kRows);
    QCOMPARE(board_.newPoleCalls, 0);
}

void TestFiles::roundTrip_data()
{
    QTest::addColumn<int>("saveLang");
    QTest::addColumn<int>("openLang");
    QTest::newRow("Russian") << 0 << 0;
    QTest::newRow("English") << 1 << 1;
    QTest::newRow("switched in between") << 0 << 1;
}

void TestFiles::roundTrip()
{
    QFETCH(int, saveLang);
    QFETCH(int, openLang);
    Answer("%1/%2");
    SaveFile(Env(int16_t(saveLang)), 8, kColumns, kRows);

    // An earlier, larger placement is replaced; the name chosen without a dot opens "8.txt".
    int32_t kol = 12;
    // Twelve queens plus the unused element 0. The value 9 does not occur in the saved solution,
    // so an array that was not cut down to 8 queens would be noticed.
    QueenArray x(13, 9);
    QueenArray y(13, 9);
    Answer("%1/8");
    OpenFile(Env(int16_t(openLang)), kol, x, y, Hooks(kol));
    QCOMPARE(requests_.back().mode, FileDialogMode::Open);
    QCOMPARE(requests_.back().fileName, QString());
    QVERIFY(messages_.empty());
    QCOMPARE(kol, 8);
    QCOMPARE(Held(x), Held(kColumns));
    QCOMPARE(Held(y), Held(kRows));
    // The board is rebuilt once for the whole load, not once per queen.
    QCOMPARE(board_.newPoleCalls, 1);
    QCOMPARE(board_.sizeAtNewPole, 8);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (std::size_t i = 1; i <= 8; ++i)
        expected.emplace_back(kColumns[i], kRows[i]);
    // Compares order as well as positions: the queens must be drawn in record order, starting with
    // (2, 1).
    QVERIFY(board_.queens == expected);
}

void TestFiles::openErrors_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // empty: no message
    for (int lang : {0, 1}) {
        const char* l = lang == 0 ? "ru" : "en";
        // The same text serves both sequence errors, and it names neither the file nor the record.
        const QString error = lang == 0 ? "В файле найдена ошибка." : "In The file found error.";
        QTest::addRow("%s: out of sequence at the third record", l) << lang << "%1/bad3.txt" << error;
        QTest::addRow("%s: out of sequence at the first record", l) << lang << "%1/bad1.txt" << error;
        QTest::addRow("%s: missing, typed without extension", l)
            << lang << "%1/none" << (lang == 0 ? "Файл «%1/none.txt» не найден." : "File «%1/none.txt» not found.");
        QTest::addRow("%s: missing, typed with extension", l)
            << lang << "%1/none.txt" << (lang == 0 ? "Файл «%1/none.txt» не найден." : "File «%1/none.txt» not found.");
        QTest::addRow("%s: folder", l) << lang << "%1/folder.txt"
                                       << (lang == 0 ? "Файл «%1/folder.txt» открыть не возможно."
                                                     : "File «%1/folder.txt» can not be opened.");
        // A missing folder is reported as "can not be opened", whereas a missing file in an
        // existing folder is "not found". The two cases have to stay distinct.
        QTest::addRow("%s: missing folder", l)
            << lang << "%1/nodir/x.txt"
            << (lang == 0 ? "Файл «%1/nodir/x.txt» открыть не возможно." : "File «%1/nodir/x.txt» can not be opened.");
    }
    // An empty file gives no message, but it does not count as a loaded placement either: the
    // checks at the end of openErrors() still expect the old 8 queens.
    QTest::newRow("empty file") << 0 << "%1/empty.txt"
                                << "";
}

void TestFiles::openErrors()
{
    QFETCH(int, lang);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QVERIFY(QDir(dir_.path()).mkdir("folder.txt"));
    // Two good records are followed by number 4 where 3 is due, so the error comes after part of
    // the file has been read.
    QVERIFY(WriteAll(dir_.filePath("bad3.txt"), "1,2,1\r\n2,1,3\r\n4,4,5\r\n"));
    // The first record must have number 1; here it has 2, so nothing is accepted.
    QVERIFY(WriteAll(dir_.filePath("bad1.txt"), "2,5,5\r\n"));
    QVERIFY(WriteAll(dir_.filePath("empty.txt"), ""));
    int32_t count = 8;
    QueenArray x = kColumns;
    QueenArray y = kRows;
    Answer(typed);
    OpenFile(Env(int16_t(lang)), count, x, y, Hooks(count));
    if (expected.isEmpty()) {
        QVERIFY(messages_.empty());
    } else {
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, QString(expected).replace("%1", dir_.path()));
        QCOMPARE(messages_.front().title, lang == 0 ? kRuTitle : kEnTitle);
        QCOMPARE(messages_.front().icon, MsgIcon::Error);
    }
    // Nothing is drawn, and the placement on the board stays whole, count included.
    QCOMPARE(board_.newPoleCalls, 0);
    QVERIFY(board_.queens.empty());
    QCOMPARE(count, 8);
    // For bad3.txt the two good records must leave no trace here. ReadSolution() does change the
    // arrays it is given even when it rejects the input, as readerRobustness() shows, so the
    // command has to keep the caller's placement apart until the read has succeeded.
    QVERIFY(x == kColumns && y == kRows);
}

void TestFiles::longPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // empty: saved and opened again
    // About 120 Cyrillic letters, in a folder: more than 255 bytes in all, each name within the
    // system's limit.
    QTest::newRow("long path") << "Расстановка ферзей для очень длинной доски " + QString(77, QChar(0x0444)) << "";
    // 300 characters exceed the 255-byte limit common for a single name. "%1" and "%2" are filled
    // by arg() with folder and name here, not by the dialog recorder.
    QTest::newRow("a name longer than the system takes")
        << QString(300, QLatin1Char('n')) << "File «%1/%2.txt» can not be saved.";
}

void TestFiles::longPaths()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // 60 letters of two bytes each make a folder name of 120 bytes, long but still acceptable as
    // one name.
    const QString folder = dir_.filePath(QString(60, QChar(0x0430)));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/" + name;
    // Guards the premise of the test: if the whole path were 255 bytes or shorter, the long-path
    // row would prove nothing.
    QVERIFY(QFile::encodeName(path).size() > 255);
    Answer(path);
    SaveFile(Env(1), 8, kColumns, kRows);
    if (!message.isEmpty()) {
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, message.arg(folder, name));
        // Hidden entries are listed too, so a leftover partial or temporary file would also be
        // found.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        return;
    }
    QVERIFY(messages_.empty());
    QCOMPARE(ReadAll(path + ".txt"), kEightQueensFile);
    int32_t kol = 0;
    QueenArray x;
    QueenArray y;
    // The dialog answers with the same name without a dot, so OpenFile must add ".txt" just as
    // SaveFile did.
    OpenFile(Env(1), kol, x, y, Hooks(kol));
    QVERIFY(messages_.empty());
    QCOMPARE(kol, 8);
    QCOMPARE(board_.queens.size(), std::size_t(8));
}

void TestFiles::abandonedLoad_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("keepFor");  // calls of KeepLoading answered true before the first false
    QTest::addColumn<int>("calls");    // calls made in all
    QTest::addColumn<bool>("loaded");
    // Asked every 4096 records and once at the end.
    QTest::newRow("read to the end") << 10000 << 100 << 3 << true;
    // The question after 4096 records is answered true and the one after 8192 false, so the
    // reading stops at the second call and the 10000 records are dropped.
    QTest::newRow("abandoned in the middle") << 10000 << 1 << 2 << false;
    // 8 records never reach the 4096 mark, so the single question is the one at the end. Answering
    // false there still discards a file that has been read completely.
    QTest::newRow("abandoned at the end of a short file") << 8 << 0 << 1 << false;
}

void TestFiles::abandonedLoad()
{
    QFETCH(int, records);
    QFETCH(int, keepFor);
    QFETCH(int, calls);
    QFETCH(bool, loaded);
    QByteArray bytes;
    for (int i = 1; i <= records; ++i)
        bytes += QByteArray::number(i) + ',' + QByteArray::number(i) + ',' + QByteArray::number(i) + "\r\n";
    QVERIFY(WriteAll(dir_.filePath("long.txt"), bytes));
    int32_t kol = 8;
    QueenArray x = kColumns;
    QueenArray y = kRows;
    BoardHooks hooks = Hooks(kol);
    int asked = 0;
    QStringList reading;
    // The increment counts the call whatever the answer is. With keepFor = 1 the calls compare 0 <
    // 1 and then 1 < 1, giving true and then false with asked at 2.
    hooks.KeepLoading = [&] { return asked++ < keepFor; };
    hooks.Reading = [&](bool on) {
        reading << (on ? "on" : "off");
        // A failure here leaves just the lambda, but Qt Test still marks the test as failed.
        QCOMPARE(board_.newPoleCalls, 0);  // the drawing comes after the reading
    };
    Answer("%1/long.txt");
    OpenFile(Env(0), kol, x, y, hooks);
    QCOMPARE(asked, calls);
    // "off" must follow "on" in the abandoned rows as well; otherwise whatever the window switched
    // on for the reading would stay on.
    QCOMPARE(reading, (QStringList{"on", "off"}));
    if (loaded) {
        QCOMPARE(kol, records);
        QCOMPARE(board_.newPoleCalls, 1);
        QCOMPARE(messages_.size(), std::size_t(1));  // a board above 1000 cells is not drawn
    } else {
        QCOMPARE(kol, 8);
        QVERIFY(x == kColumns && y == kRows);
        QCOMPARE(board_.newPoleCalls, 0);
        QVERIFY(messages_.empty());
    }
}

void TestFiles::thousandRule_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("1000 drawn") << 1000;
    QTest::newRow("1001 not drawn") << 1001;
}

void TestFiles::thousandRule()
{
    QFETCH(int, n);
    QByteArray bytes;
    // The rows run backwards, so record i is (i, n + 1 - i). For n = 1000 the last queen is (1000,
    // 1), which is the pair checked below.
    for (int i = 1; i <= n; ++i)
        bytes += QByteArray::number(i) + ',' + QByteArray::number(i) + ',' + QByteArray::number(n + 1 - i) + "\r\n";
    QVERIFY(WriteAll(dir_.filePath("big.txt"), bytes));
    int32_t kol = 0;
    QueenArray x;
    QueenArray y;
    Answer("%1/big.txt");
    OpenFile(Env(1), kol, x, y, Hooks(kol));
    QCOMPARE(kol, n);
    // NewPole is called above the limit too. What the limit leaves out is placing the queens, and
    // the message takes their place.
    QCOMPARE(board_.newPoleCalls, 1);
    QCOMPARE(board_.sizeAtNewPole, n);
    if (n <= 1000) {
        QCOMPARE(board_.queens.size(), std::size_t(n));
        QVERIFY(board_.queens.back() == std::make_pair(int32_t(n), int32_t(1)));
        QVERIFY(messages_.empty());
    } else {
        QVERIFY(board_.queens.empty());
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, QStringLiteral("Доска не будет показана"));
        QCOMPARE(messages_.front().title, kEnTitle);
        QCOMPARE(messages_.front().icon, MsgIcon::Error);
    }
}

void TestFiles::coordinatesPassedAsRead()
{
    // Off the board, repeated, at the ends of the 32-bit range: drawn as read, no message.
    QVERIFY(WriteAll(dir_.filePath("odd.txt"), "1,-2147483648,2147483647\r\n2,0,0\r\n3,0,0\r\n4,99,-5\r\n"));
    int32_t kol = 0;
    QueenArray x;
    QueenArray y;
    Answer("%1/odd.txt");
    OpenFile(Env(0), kol, x, y, Hooks(kol));
    QVERIFY(messages_.empty());
    QCOMPARE(kol, 4);
    // The reader checks the record number but not the coordinates: the repeated (0, 0) is kept
    // twice, and both ends of the 32-bit range come through unchanged.
    const std::vector<std::pair<int32_t, int32_t>> expected{{INT32_MIN, INT32_MAX}, {0, 0}, {0, 0}, {99, -5}};
    QVERIFY(board_.queens == expected);
}

void TestFiles::readerRobustness_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The return value of ReadSolution(): 0 for a file read to its end, -1 for a record out of
    // sequence.
    QTest::addColumn<int>("error");
    // After a rejection this is the number of the record that failed, one more than the records
    // held. With one good record before the fault it is 2.
    QTest::addColumn<int>("kol");
    QTest::addColumn<QList<int>>("columns");  // FerzX(1..) afterwards
    QTest::addColumn<QList<int>>("rows");
    // Rejected at the first record, the arrays hold nothing (whatever they held before).
    const QList<int> untouched;

    QTest::newRow("no final line end") << QByteArray("1,2,1\r\n2,1,3") << 0 << 2 << QList<int>{2, 1}
                                       << QList<int>{1, 3};
    QTest::newRow("LF line ends") << QByteArray("1,2,1\n2,1,3\n") << 0 << 2 << QList<int>{2, 1} << QList<int>{1, 3};
    // A line end separates fields just as a comma does, so three lines make up one record: number
    // 1, column 2, row 1.
    QTest::newRow("one field per line") << QByteArray("1\r\n2\r\n1\r\n") << 0 << 1 << QList<int>{2} << QList<int>{1};
    // Spaces around a comma are skipped, and spaces alone also separate: " 2 3 4" is record 2 at
    // column 3, row 4.
    QTest::newRow("spaces around fields")
        << QByteArray("  1 , 2 , 1 \r\n 2 3 4") << 0 << 2 << QList<int>{2, 3} << QList<int>{1, 4};
    QTest::newRow("a blank line ends in an empty record")
        << QByteArray("1,2,1\r\n\r\n") << -1 << 2 << QList<int>{2} << QList<int>{1};
    // The largest 32-bit value is still a readable number, but it is not the 1 that is due, so the
    // record is refused.
    QTest::newRow("record number at the 32-bit limit")
        << QByteArray("2147483647,1,1\r\n") << -1 << 1 << untouched << untouched;
    QTest::newRow("record number too long")
        << QByteArray("1" + QByteArray(100000, '0') + ",1,1") << -1 << 1 << untouched << untouched;
    // A coordinate that does not fit 32 bits becomes 0 and the record is kept. The record number
    // is treated strictly, the coordinates are not.
    QTest::newRow("coordinate too big stays 0")
        << QByteArray("1,99999999999,5\r\n") << 0 << 1 << QList<int>{0} << QList<int>{5};
    QTest::newRow("coordinate a word stays 0") << QByteArray("1,5,abc\r\n") << 0 << 1 << QList<int>{5} << QList<int>{0};
    // The row is absent at the end of the input. The record still counts, with 0 for the field
    // that was not there.
    QTest::newRow("record cut short") << QByteArray("1,7") << 0 << 1 << QList<int>{7} << QList<int>{0};
    QByteArray binary;
    // 37 is odd, so the sequence runs through all 256 byte values, zero included, before it
    // repeats; 4096 bytes hold 16 such rounds.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37 + 11) & 0xFF);
    QTest::newRow("binary bytes") << binary << -1 << 1 << untouched << untouched;
    QByteArray oneLine;
    // The comma after the third record opens a fourth one. After it come nothing but spaces, so
    // its number cannot be 4: the result is -1 with a count of 4 and three records held.
    for (int i = 1; i <= 3; ++i)
        oneLine += QByteArray::number(i) + ',' + QByteArray::number(i) + ',' + QByteArray::number(i) + ',';
    oneLine += QByteArray(1024 * 1024, ' ');  // a megabyte of spaces after the last field
    QTest::newRow("megabyte line") << oneLine << -1 << 4 << QList<int>{1, 2, 3} << QList<int>{1, 2, 3};
}

void TestFiles::readerRobustness()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    QFETCH(int, kol);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, rows);
    SeqInput in;
    in.OpenBytes(bytes.toStdString());
    // -5 and the nines below match no expected value, so a result that ReadSolution() failed to
    // set would be noticed.
    int32_t count = -5;
    QueenArray x(9, 9);
    QueenArray y(9, 9);
    QCOMPARE(ReadSolution(in, count, x, y), error);
    QCOMPARE(count, kol);
    // The arrays end at the last record held.
    QCOMPARE(Held(x), columns);
    QCOMPARE(Held(y), rows);
}

void TestFiles::millionsOfRecords()
{
    const int n = 2000000;
    QByteArray bytes;
    // A size hint that saves repeated growing of the buffer; the array still grows if the records
    // need more.
    bytes.reserve(qsizetype(n) * 22);
    for (int i = 1; i <= n; ++i)
        bytes +=
            QByteArray::number(i) + ',' + QByteArray::number(n - i) + ',' + QByteArray::number(i ^ 0x5555) + "\r\n";
    const QString path = dir_.filePath("huge.txt");
    QVERIFY(WriteAll(path, bytes));
    // Gives the text's memory back before the same data is read into the two arrays.
    bytes.clear();

    int32_t kol = 0;
    QueenArray x;
    QueenArray y;
    QCOMPARE(ReadSolutionFile(path, kol, x, y), 0);
    QCOMPARE(kol, n);
    // One element more than the records, for the unused index 0.
    QCOMPARE(x.size(), std::size_t(n) + 1);
    // Collected in one flag, because a Qt Test check for each of the 2000000 records would cost
    // far more than the comparison itself. Column n - i and row i ^ 0x5555 differ from record to
    // record, so shifted records are caught.
    bool same = true;
    for (int i = 1; i <= n; ++i)
        same = same && x[std::size_t(i)] == n - i && y[std::size_t(i)] == (i ^ 0x5555);
    QVERIFY(same);

    // And written back byte for byte.
    const QString copy = dir_.filePath("copy.txt");
    QCOMPARE(WriteSolutionFile(copy, kol, x, y), 0);
    QCOMPARE(QFileInfo(copy).size(), QFileInfo(path).size());
    QVERIFY(ReadAll(copy) == ReadAll(path));

    // With the window's pump: the same bytes, and a turn for the window after every buffer (the
    // records of a 64 KiB buffer take a fraction of a millisecond to compose and write).
    const QString pumped = dir_.filePath("pumped.txt");
    qint64 turns = 0;
    // The last argument is called between the writes. The file must come out the same with it as
    // without it.
    QCOMPARE(WriteSolutionFile(pumped, kol, x, y, [&turns] { ++turns; }), 0);
    QVERIFY(ReadAll(pumped) == ReadAll(path));
    // The division counts the whole 64 KiB buffers in the file: 47000000 bytes, for example, would
    // require at least 717 turns. More turns are allowed.
    QVERIFY2(turns >= QFileInfo(path).size() / (64 * 1024), qPrintable(QString::number(turns)));
}

// ---- the board picture ----

void TestFiles::savePicture_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("proposed name") << "%1/%2"
                                   << "1000.bmp";
    // The typed extension is kept in the name but does not choose the format: the content is still
    // a BMP picture.
    QTest::newRow("another extension kept") << "%1/board.txt"
                                            << "board.txt";
}

void TestFiles::savePicture()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // A board far larger than any viewport, with a queen-coloured mark near the far corner.
    QImage board(1000, 1000, QImage::Format_RGB32);
    board.fill(qRgb(0x42, 0x42, 0x42));
    // The mark covers the pixels 990 to 999 in both directions, so a picture cut to a smaller
    // visible area would lose it.
    for (int y = 990; y < 1000; ++y)
        for (int x = 990; x < 1000; ++x)
            board.setPixel(x, y, qRgb(255, 215, 0));
    // White at the origin and gold at the far corner make a flipped or shifted picture fail the
    // pixel checks.
    board.setPixel(0, 0, qRgb(255, 255, 255));
    Answer(typed);
    SaveDoska(Env(0), 1000, board);
    QCOMPARE(requests_.front().fileName, QStringLiteral("1000"));
    QCOMPARE(requests_.front().filters.front().pattern, QStringLiteral("*.bmp"));
    QVERIFY(messages_.empty());

    // The format is given explicitly because the name may end in ".txt" and so says nothing about
    // the content.
    QImage back(dir_.filePath(saved), "BMP");
    QCOMPARE(back.size(), QSize(1000, 1000));
    QCOMPARE(back.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(back.pixel(500, 500), qRgb(0x42, 0x42, 0x42));
    QCOMPARE(back.pixel(999, 999), qRgb(255, 215, 0));
}

void TestFiles::savePictureErrors_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    for (int lang : {0, 1}) {
        const char* l = lang == 0 ? "ru" : "en";
        // Unlike the messages for the text file, this one names no path and is the same for both
        // causes.
        const QString text = lang == 0 ? "Файл сохранить не возможно." : "The file can not be saved.";
        QTest::addRow("%s: folder name", l) << lang << "%1/folder.bmp" << text;
        QTest::addRow("%s: missing folder", l) << lang << "%1/nodir/8" << text;
    }
}

void TestFiles::savePictureErrors()
{
    QFETCH(int, lang);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QVERIFY(QDir(dir_.path()).mkdir("folder.bmp"));
    Answer(typed);
    // The pixels are left unset, since the save is expected to fail and the picture is never read
    // back.
    SaveDoska(Env(int16_t(lang)), 8, QImage(480, 480, QImage::Format_RGB32));
    QCOMPARE(messages_.size(), std::size_t(1));
    QCOMPARE(messages_.front().text, expected);
    QCOMPARE(messages_.front().title, lang == 0 ? kRuTitle : kEnTitle);
    QCOMPARE(messages_.front().icon, MsgIcon::Error);
}

// Since this test uses widgets, QTEST_MAIN sets up a QApplication before running the slots. The
// moc output is included below because the class with Q_OBJECT is declared in a source file and
// not in a header.
QTEST_MAIN(TestFiles)
#include "tst_commands.moc"
