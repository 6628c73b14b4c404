#pragma once
// Sequential text files with the field rules of the settings file and the solution file.
// Every operation reports an error number: 0 none, 53 file not found, 75 path or file access
// error (a folder name, a file that exists but may not be written), 62 input past end of file,
// 13 a field that is not a number, 6 a number out of range, other values for the rest.
// A failed read leaves its target unchanged.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdio>

namespace seqfile {
constexpr int kOk = 0;
constexpr int kOverflow = 6;
constexpr int kTypeMismatch = 13;
constexpr int kFileNotFound = 53;
constexpr int kPastEnd = 62;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
constexpr int kPermissionDenied = 70;
constexpr int kDeviceIO = 57;
}

class SeqInput {
public:
    SeqInput() = default;
    ~SeqInput();
    SeqInput(const SeqInput&) = delete;
    SeqInput& operator=(const SeqInput&) = delete;

    int Open(const QString& path);
    void Close();                        // no effect when not open
    bool IsOpen() const;
    bool Eof();                          // true when no byte is left

    int InputText(QByteArray& field);    // leading spaces skipped; quoted, or up to a comma / line end
    int InputInt16(int16_t& value);      // a number field: ends at a space, a comma or a line end
    int InputInt32(int32_t& value);

private:
    std::FILE* file_ = nullptr;
};

class SeqOutput {
public:
    SeqOutput() = default;
    ~SeqOutput();
    SeqOutput(const SeqOutput&) = delete;
    SeqOutput& operator=(const SeqOutput&) = delete;

    int Open(const QString& path);       // creates the file or empties it
    int PrintLine(const QByteArray& line);   // the line and CR LF
    int Close();                         // reports a write that failed on flush; 0 when not open
    bool IsOpen() const;

private:
    std::FILE* file_ = nullptr;
    int pendingError_ = 0;
};
