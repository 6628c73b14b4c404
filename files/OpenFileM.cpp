#include "OpenFileM.h"

#include "MessageBox.h"
#include "PoiskTochkiM.h"
#include "SeqFile.h"

#include <limits>
#include <new>

namespace {
constexpr int kOutOfSequence = -1;
constexpr int32_t kLargestDrawn = 1000;

QString OpenErrorText(int16_t LangIndex, int e, const QString& path)
{
    if (e == kOutOfSequence)
        return LangIndex == 0 ? QStringLiteral("В файле найдена ошибка.") : QStringLiteral("In The file found error.");
    if (e == seqfile::kFileNotFound)
        return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» не найден.")
                              : QStringLiteral("File «") + path + QStringLiteral("» not found.");
    return LangIndex == 0 ? QStringLiteral("Файл «") + path + QStringLiteral("» открыть не возможно.")
                          : QStringLiteral("File «") + path + QStringLiteral("» can not be opened.");
}
}  // namespace

int ReadSolution(SeqInput& in, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY)
{
    KolFerzej = 0;
    int32_t r = 0;
    try {
        while (!in.Eof()) {
            in.InputInt32(r);
            // No record number can follow the largest count; the sum below must not wrap.
            if (KolFerzej == std::numeric_limits<int32_t>::max())
                return kOutOfSequence;
            ++KolFerzej;
            if (KolFerzej != r)
                return kOutOfSequence;
            // resize keeps the elements and grows the capacity geometrically, so a long file does
            // not copy the arrays once per record. The first record cuts a longer earlier
            // placement down; its element is cleared like a new one, so a field that cannot be
            // read leaves 0 there, never a queen of the earlier placement.
            const auto k = std::size_t(KolFerzej);
            FerzX.resize(k + 1);
            FerzY.resize(k + 1);
            FerzX[k] = 0;
            FerzY[k] = 0;
            in.InputInt32(FerzX[k]);
            in.InputInt32(FerzY[k]);
        }
    } catch (const std::bad_alloc&) {
        return seqfile::kOutOfMemory;
    }
    return seqfile::kOk;
}

int ReadSolutionFile(const QString& path, int32_t& KolFerzej, QueenArray& FerzX,
                     QueenArray& FerzY)
{
    KolFerzej = 0;
    SeqInput in;
    int e = in.Open(path);
    if (e == seqfile::kOk)
        e = ReadSolution(in, KolFerzej, FerzX, FerzY);
    in.Close();
    return e;
}

void OpenFile(const FilesEnv& env, int32_t& KolFerzej, QueenArray& FerzX, QueenArray& FerzY,
              const BoardHooks& board)
{
    const QString filter = QStringLiteral("(*.txt)") + QChar(0) + QStringLiteral("*.txt");
    QString path = apiOpenSave(env, 0, QString(), filter);
    if (path.isEmpty())
        return;
    if (PoiskTochki(path, env.PathSep) == 0)
        path += QStringLiteral(".txt");
    const int e = ReadSolutionFile(path, KolFerzej, FerzX, FerzY);
    if (e != seqfile::kOk) {
        MsgBox(OpenErrorText(env.LangIndex, e, path), env.TitleText, MsgIcon::Error, env.owner);
        return;
    }
    if (KolFerzej < 1)
        return;
    board.NewPole();
    if (KolFerzej > kLargestDrawn) {
        MsgBox(board.NoDoskaText(), env.TitleText, MsgIcon::Error, env.owner);
        return;
    }
    for (int32_t i = 1; i <= KolFerzej; ++i)
        board.UstanovkaFerzja(FerzX[std::size_t(i)], FerzY[std::size_t(i)]);
}
