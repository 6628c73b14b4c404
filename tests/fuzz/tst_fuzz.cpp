// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every seed of the fuzz corpus and every input saved under regressions/<target>/ (a crash or a
// broken promise that a fuzz run once found) goes through the target's checks again.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <QAction>
#include <QLabel>

#include "../support/TestFiles.h"
#include "Declare.h"
#include "FileDialog.h"
#include "FuzzChecks.h"
#include "ManM.h"
#include "MessageBox.h"
#include "OpenFileM.h"
#include "ProgramFolder.h"
#include "ReadSettingsM.h"
#include "SeqInput.h"
#include "frmForma.h"

using testfiles::ReadAll;
using testfiles::WriteAll;

namespace {
using Check = std::string (*)(const uint8_t*, std::size_t);

struct Target {
    const char* name;
    Check check;
};

const Target kTargets[] = {
    {"solution", CheckSolutionReader},
    {"settings", CheckSettingsReader},
    {"poisktochki", CheckPoiskTochki},
    {"countvalue", CheckCountValue},
};

QStringList InputsOf(const QString& folder)
{
    // Hidden files (the placeholder that keeps an empty folder in the repository) are no inputs.
    QStringList files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
        files << info.absoluteFilePath();
    return files;
}
}  // namespace

class TestFuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    void everyTargetHasSeeds();
    void replay_data();
    void replay();
    void fileReadsLikeBytes_data();
    void fileReadsLikeBytes();
    void openedInTheWindow_data();
    void openedInTheWindow();

private:
    QTemporaryDir tmp_;
};

void TestFuzzRegressions::everyTargetHasSeeds()
{
    for (const Target& target : kTargets) {
        const QString folder = QStringLiteral(MARVISTO_FUZZ_DIR "/corpus/") + QLatin1String(target.name);
        QVERIFY2(!InputsOf(folder).isEmpty(), qPrintable(folder));
        QVERIFY2(QDir(QStringLiteral(MARVISTO_FUZZ_DIR "/regressions/") + QLatin1String(target.name)).exists(),
                 target.name);
    }
}

void TestFuzzRegressions::replay_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    for (int t = 0; t < int(std::size(kTargets)); ++t)
        for (const char* kind : {"corpus", "regressions"}) {
            const QString folder = QStringLiteral(MARVISTO_FUZZ_DIR "/%1/%2").arg(kind, kTargets[t].name);
            for (const QString& path : InputsOf(folder))
                QTest::newRow(
                    qPrintable(QStringLiteral("%1/%2/%3").arg(kind, kTargets[t].name, QFileInfo(path).fileName())))
                    << t << path;
        }
}

void TestFuzzRegressions::replay()
{
    QFETCH(int, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::string broken =
        kTargets[target].check(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    QVERIFY2(broken.empty(), broken.c_str());
}

// The fuzz targets read from memory; the program reads files. The same bytes must give the same
// result both ways, also when a file is longer than one read of the input buffer.
void TestFuzzRegressions::fileReadsLikeBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const char* kind : {"corpus", "regressions"})
        for (const char* target : {"solution", "settings"})
            for (const QString& path : InputsOf(QStringLiteral(MARVISTO_FUZZ_DIR "/%1/%2").arg(kind, target)))
                QTest::newRow(qPrintable(QStringLiteral("%1/%2/%3").arg(kind, target, QFileInfo(path).fileName())))
                    << ReadAll(path);
    // Records across the boundaries of the input's 64 KiB reads.
    QByteArray records;
    for (int i = 1; records.size() < 3 * 65536; ++i)
        records += QByteArray::number(i) + ',' + QByteArray::number(i % 977) + ',' + QByteArray::number(-i) + "\r\n";
    QTest::newRow("records over several reads") << records;
    QTest::newRow("spaces up to a read boundary") << QByteArray(65535, ' ') + "[Language]\r\n 1 \r\n";
}

void TestFuzzRegressions::fileReadsLikeBytes()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(tmp_.isValid());
    const QString path = tmp_.filePath(QStringLiteral("input.txt"));
    QVERIFY(WriteAll(path, bytes));

    int32_t kolFile = -5, kolBytes = -5;
    QueenArray xFile{7, 7}, yFile{7, 7}, xBytes{7, 7}, yBytes{7, 7};
    const int eFile = ReadSolutionFile(path, kolFile, xFile, yFile);
    SeqInput in;
    in.OpenBytes(bytes.toStdString());
    const int eBytes = ReadSolution(in, kolBytes, xBytes, yBytes);
    QCOMPARE(eFile, eBytes);
    QCOMPARE(kolFile, kolBytes);
    QCOMPARE(xFile, xBytes);
    QCOMPARE(yFile, yBytes);

    for (const int16_t before : {int16_t(0), int16_t(1)}) {
        int16_t langFile = before, langBytes = before;
        ReadSettings(path, langFile);
        SeqInput settings;
        settings.OpenBytes(bytes.toStdString());
        ReadSettings(settings, langBytes);
        QCOMPARE(langFile, langBytes);
    }
}

// Each solution input through the window's "Open information", so that the drawing of whatever a
// file holds (coordinates anywhere in 32 bits, boards up to 1000 cells and beyond) is replayed too.
void TestFuzzRegressions::openedInTheWindow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const char* kind : {"corpus", "regressions"})
        for (const QString& path : InputsOf(QStringLiteral(MARVISTO_FUZZ_DIR "/%1/solution").arg(kind)))
            QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(kind, QFileInfo(path).fileName()))) << ReadAll(path);
}

void TestFuzzRegressions::openedInTheWindow()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(tmp_.isValid());
    const QString path = tmp_.filePath(QStringLiteral("opened.txt"));
    QVERIFY(WriteAll(path, bytes));

    int32_t kol = 0;
    QueenArray x, y;
    SeqInput in;
    in.OpenBytes(bytes.toStdString());
    const int e = ReadSolution(in, kol, x, y);
    QVERIFY(e == 0 || e == -1);

    QList<MsgBoxCall> messages;
    SetMsgBoxPresenter([&](const MsgBoxCall& call) { messages.append(call); });
    SetFileDialogPresenter([&](const FileDialogRequest&) { return path; });
    SetProgramFolderForTests(tmp_.path());
    {
        frmForma form;
        form.mLangRuEn_Click(1);
        form.show();
        // An earlier placement, which only a whole file that is accepted replaces.
        const QueenArray earlierX{0, 1, 2};
        const QueenArray earlierY{0, 2, 1};
        KolFerzej = 2;
        FerzX = earlierX;
        FerzY = earlierY;
        const bool accepted = e == 0 && kol > 0;
        form.mMenuOpen->trigger();
        QCOMPARE(KolFerzej, accepted ? kol : 2);
        QCOMPARE(FerzX, accepted ? x : earlierX);
        QCOMPARE(FerzY, accepted ? y : earlierY);
        QStringList texts;
        for (const MsgBoxCall& call : messages)
            texts << call.text;
        if (e == -1)
            QCOMPARE(texts, QStringList{QStringLiteral("In The file found error.")});
        else if (kol > 1000)
            QCOMPARE(texts, QStringList{form.lblNoDoska->text()});
        else
            QCOMPARE(texts, QStringList());
    }
    SetMsgBoxPresenter({});
    SetFileDialogPresenter({});
    SetProgramFolderForTests(QString());
}

QTEST_MAIN(TestFuzzRegressions)
#include "tst_fuzz.moc"
