#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "common/Refusal.h"

namespace vantora {

class Database;

// The scanned documents kept with customers, guarantors, deals and share holders. Each picture
// column holds the whole image file as bytes (or Null), with its byte count in a companion column.
struct PictureKind {
    int kind;
    QString table;      // the table holding the picture
    QString keyColumn;  // the record's key
    QString pictureColumn;
    QString lengthColumn;
    QString uploadName;  // the picture's name while choosing and storing it
    QString exportName;  // its name in export and removal messages
    QString nameSource;  // the table or stored query that gives the record's name
    QString nameColumn;
};

// The kinds 1 to 11, or nullptr for any other number.
const PictureKind* FindPictureKind(int kind);
// The warning an unknown kind number gets, titled "Error".
Refusal UnknownPictureKind(int kind);

// True when the name ends, ignoring case, in ".jpg", "jpeg", ".bmp", ".gif", ".png", ".jpe" or
// "jfif": the last four characters decide.
bool IsPictureFile(const QString& path);
// "1023 Bytes", "1.5 KB", "3.0 MB".
QString SizeText(qint64 bytes);
// The text made fit for a file name: \ / : * ? " < > | become "_", the ends are trimmed and
// double spaces collapsed; nothing left gives "Customer".
QString CleanFileName(const QString& text);
// The file extension the bytes call for: ".jpg", ".png", ".gif", ".bmp" or ".tif"; ".jpg" when
// the start is not recognised or there are three bytes or fewer.
QString ExtensionFromContent(const QByteArray& bytes);

// The checks of a chosen file before anything is read from the database: a name, an existing
// file, a picture's file name, and content an image reader recognises.
std::optional<Refusal> CheckPictureFile(const QString& path);

// Whether the record of the kind exists, and the "Not Found" warning when it does not.
bool RecordExists(Database& db, int kind, qint64 key);
Refusal RecordNotFound(const PictureKind& kind, qint64 key);
// Whether a picture of the kind is stored for the record (false for an unknown kind).
bool HasPicture(Database& db, int kind, qint64 key);
// The question asked before a stored picture is replaced ("Picture Exists").
Refusal ReplaceQuestion(const PictureKind& kind);

// Reads the whole file and stores it as the record's picture of the kind, replacing any earlier
// one, in one statement. A file that has gone, is empty or is no image changes nothing and is
// refused, as is a record that does not exist. Nothing returned means stored.
std::optional<Refusal> StorePicture(Database& db, int kind, qint64 key, const QString& path);
// The stored bytes; empty when there is no record, no picture or the kind is unknown.
QByteArray LoadPicture(Database& db, int kind, qint64 key);
// Empties the picture and its length. Refused when the record or the picture is missing.
std::optional<Refusal> RemovePicture(Database& db, int kind, qint64 key);

// Exports a stored picture to a file. The folder is the given one (a relative folder lies under
// programDir) or "ExportedImages" under programDir; the file name is the cleaned given name or
// key + " " + record name + " (" + export name + ")", with the extension the content calls for.
// An existing file is overwritten only when overwrite answers yes to the "File Exists" question.
struct PictureExport {
    bool written = false;
    QString path;                    // the file written, or the one that would have been
    std::optional<Refusal> message;  // success, refusal or error; none when the user declined
};
using OverwriteQuestion = std::function<bool(const Refusal& question)>;
PictureExport ExportPicture(Database& db, int kind, qint64 key, const QString& programDir,
                            const QString& folder, const QString& name,
                            const OverwriteQuestion& overwrite);

// Writes a stored picture into "Temp" under programDir for a report to show, and returns the file;
// empty when there is no picture or it cannot be written. The name holds the column and the key,
// so two records' pictures of one report (both guarantors of a deal) do not meet.
QString WriteReportPicture(Database& db, int kind, qint64 key, const QString& programDir);

}  // namespace vantora
