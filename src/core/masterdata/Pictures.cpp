/*
 * Keeps scanned images as raw bytes in picture columns of several tables, and moves them between
 * chosen files, the database, export folders and report copies. A fixed table of eleven kinds maps
 * each kind number to its table, key, picture and length columns and the names used in messages.
 * Every public function first resolves the number through FindPictureKind and builds its SQL from
 * those column names, binding only the key and the values. StorePicture checks the chosen file by
 * name and content before writing bytes and length in one UPDATE, and RemovePicture clears both.
 * StorePicture, RemovePicture and ExportPicture turn database and file failures into Refusal
 * boxes.
 */
#include "masterdata/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QSqlQuery>
#include <array>

#include "data/Database.h"

namespace vantora {
namespace {

// Wraps an ASCII literal as a QString; every table, column and message text in this file goes
// through it.
QString L(const char* text) {
    return QString::fromLatin1(text);
}

// Built once, on the first call. Entry i holds kind i + 1, which FindPictureKind relies on when it
// indexes by kind - 1. Fields follow PictureKind's order: kind, table, key, picture column, length
// column, upload name, export name, name source, name column. Kind 8 reads the record name from
// the stored query QDeals, so that source must expose DLID, CName and AgrPic for ExportPicture's
// SELECT.
const std::array<PictureKind, 11>& Kinds() {
    static const std::array<PictureKind, 11> kinds = {{
        {1, L("Customers"), L("CID"), L("CPhoto"), L("CPFL1"), L("Customer Photo"), L("Photo"),
         L("Customers"), L("CName")},
        {2, L("Customers"), L("CID"), L("CNIC_F"), L("CNFL2"), L("CNIC Front"), L("CNIC Front"),
         L("Customers"), L("CName")},
        {3, L("Customers"), L("CID"), L("CNIC_B"), L("CNFL3"), L("CNIC Back"), L("CNIC Back"),
         L("Customers"), L("CName")},
        {4, L("Customers"), L("CID"), L("U_Bill"), L("UBFL4"), L("Utility Bill"), L("Utility Bill"),
         L("Customers"), L("CName")},
        {5, L("Guarantors"), L("GNID"), L("GPhoto"), L("GPL"), L("Guarantor Photo"), L("Photo"),
         L("Guarantors"), L("GName")},
        {6, L("Guarantors"), L("GNID"), L("GCNIC_F"), L("GCNFL"), L("Guarantor CNIC Front"),
         L("CNIC Front"), L("Guarantors"), L("GName")},
        {7, L("Guarantors"), L("GNID"), L("GCNIC_B"), L("GCNBL"), L("Guarantor CNIC Back"),
         L("CNIC Back"), L("Guarantors"), L("GName")},
        {8, L("Deals"), L("DLID"), L("AgrPic"), L("PicLen"), L("Agreemnet Picture"),
         L("Agreement Picture"), L("QDeals"), L("CName")},
        {9, L("ShareHolders"), L("SHID"), L("Photo"), L("PhotoLen"), L("Share Holder Photo"),
         L("Share Holder Picture"), L("ShareHolders"), L("SHName")},
        {10, L("ShareHolders"), L("SHID"), L("CNIC_Front"), L("CNICFLen"), L("CNIC Front"),
         L("Share Holder CNIC Front"), L("ShareHolders"), L("SHName")},
        {11, L("ShareHolders"), L("SHID"), L("CNIC_Back"), L("CNICBLen"), L("CNIC Back"),
         L("Share Holder CNIC Back"), L("ShareHolders"), L("SHName")},
    }};
    return kinds;
}

// Every refusal built in this file has an empty focus, since no form field is involved.
Refusal Box(Icon icon, const char* title, const QString& text) {
    return Refusal{icon, L(title), text, QString()};
}

Refusal InvalidImage() {
    return Box(Icon::Warning, "Invalid File Type",
               L("Please select a valid image file (JPG, JPEG, BMP, GIF, or PNG)."));
}

Refusal FileNotFound(const QString& path) {
    return Box(Icon::Warning, "File Not Found", L("File not found: ") + path);
}

// "Error " + number + ": " + description for a file, and the engine's description for the database.
Refusal FileFailure(const char* title, const QFileDevice& file) {
    return Box(Icon::Error, title,
               QStringLiteral("Error %1: %2").arg(int(file.error())).arg(file.errorString()));
}
// A database failure shows only the error's own text after "Error: "; the title tells which action
// failed.
Refusal DbFailure(const char* title, const DbError& error) {
    return Box(Icon::Error, title, L("Error: ") + error.text());
}

// Builds text for messages only and is never run: kind 1 and key 12 give "Customers where CID =
// 12".
QString Where(const PictureKind& kind, qint64 key) {
    return kind.table + L(" where ") + kind.keyColumn + L(" = ") + QString::number(key);
}

}  // namespace

// Zero, negative numbers and 12 or more give nullptr; kind 3 gives the entry at index 2.
const PictureKind* FindPictureKind(int kind) {
    if (kind < 1 || kind > int(Kinds().size())) return nullptr;
    return &Kinds()[std::size_t(kind - 1)];
}

Refusal UnknownPictureKind(int kind) {
    return Box(Icon::Warning, "Error", L("Invalid picture type: ") + QString::number(kind));
}

// Compares only the last four characters, lowercased, which is why the four-letter endings jpeg
// and jfif stand without a dot. For example, "scan.JPG" gives ".jpg" and passes, while "scan.tiff"
// gives "tiff" and fails.
bool IsPictureFile(const QString& path) {
    static const QStringList endings = {L(".jpg"), L("jpeg"), L(".bmp"), L(".gif"),
                                        L(".png"), L(".jpe"), L("jfif")};
    return endings.contains(path.right(4).toLower());
}

// Uses binary units with one decimal: 1023 stays in bytes, 1536 gives "1.5 KB", and 1048576 gives
// "1.0 MB".
QString SizeText(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + L(" Bytes");
    if (bytes < 1048576) return QString::number(double(bytes) / 1024.0, 'f', 1) + L(" KB");
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + L(" MB");
}

// Replacing happens before trimming, so a name made only of reserved characters becomes
// underscores rather than the fallback. The loop repeats because one pass turns four spaces into
// two, and the next pass turns those into one.
QString CleanFileName(const QString& text) {
    QString clean = text;
    for (const QChar bad : {u'\\', u'/', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        clean.replace(bad, u'_');
    clean = clean.trimmed();
    while (clean.contains(L("  "))) clean.replace(L("  "), L(" "));
    return clean.isEmpty() ? L("Customer") : clean;
}

// Three bytes or fewer skip the checks, so byte(1) and mid(1, 3) never read past the end. The
// tests run in order and the first matching start wins; anything unrecognised falls back to
// ".jpg".
QString ExtensionFromContent(const QByteArray& bytes) {
    if (bytes.size() <= 3) return L(".jpg");
    const auto byte = [&bytes](int i) { return static_cast<unsigned char>(bytes[i]); };
    if (byte(0) == 0xFF && byte(1) == 0xD8) return L(".jpg");
    if (byte(0) == 0x89 && bytes.mid(1, 3) == "PNG") return L(".png");
    if (bytes.startsWith("GIF")) return L(".gif");
    if (bytes.startsWith("BM")) return L(".bmp");
    if (bytes.startsWith("II") || bytes.startsWith("MM")) return L(".tif");
    return L(".jpg");
}

// Runs the cheapest checks first: empty path, missing file, file name, and only then a content
// probe that opens the file.
std::optional<Refusal> CheckPictureFile(const QString& path) {
    if (path.isEmpty()) return Box(Icon::Warning, "No File", L("No file selected!"));
    if (!QFileInfo(path).isFile()) return FileNotFound(path);
    if (!IsPictureFile(path)) return InvalidImage();
    // The name is not enough: the content must be an image a reader recognises.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return InvalidImage();
    return std::nullopt;
}

Refusal RecordNotFound(const PictureKind& kind, qint64 key) {
    return Box(Icon::Warning, "Not Found", L("Record not found in ") + Where(kind, key));
}

// A missing row gives a null scalar. An unknown kind counts as a record that does not exist.
bool RecordExists(Database& db, int kindNo, qint64 key) {
    const PictureKind* kind = FindPictureKind(kindNo);
    if (!kind) return false;
    return !db.Scalar(
                  L("SELECT 1 FROM ") + kind->table + L(" WHERE ") + kind->keyColumn + L(" = ?"),
                  {key})
                .isNull();
}

// Counts the record's rows whose picture is not Null, so a missing record and an empty picture
// both give false.
bool HasPicture(Database& db, int kindNo, qint64 key) {
    const PictureKind* kind = FindPictureKind(kindNo);
    if (!kind) return false;
    return db.Scalar(L("SELECT COUNT(*) FROM ") + kind->table + L(" WHERE ") + kind->keyColumn +
                         L(" = ? AND ") + kind->pictureColumn + L(" IS NOT NULL"),
                     {key})
               .toLongLong() > 0;
}

// The caller asks this before StorePicture, which itself replaces a stored picture without asking.
Refusal ReplaceQuestion(const PictureKind& kind) {
    return Box(Icon::Question, "Picture Exists",
               L("A ") + kind.uploadName +
                   L(" already exists for this record.\nDo you want to replace it?"));
}

// Works in order: kind, file checks, read, decode, then write. The file is opened again after
// CheckPictureFile, so each later step can still fail on its own.
std::optional<Refusal> StorePicture(Database& db, int kindNo, qint64 key, const QString& path) {
    const PictureKind* kind = FindPictureKind(kindNo);
    if (!kind) return UnknownPictureKind(kindNo);
    if (auto refusal = CheckPictureFile(path)) return refusal;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Opening failed. If the file vanished since the check, it is reported as not found;
        // otherwise the device error is shown.
        if (!QFileInfo(path).isFile()) return FileNotFound(path);
        return FileFailure("Save Error", file);
    }
    const QByteArray bytes = file.readAll();
    // readAll reports no failure of its own, so the device error is checked after it.
    if (file.error() != QFileDevice::NoError) return FileFailure("Save Error", file);
    file.close();
    // Fully decodes the bytes that were actually read, which is stricter than the reader's probe,
    // so undecodable data never reaches the column.
    if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) return InvalidImage();
    try {
        // Sets the picture and its byte count in one statement, so a save through here leaves them
        // in agreement.
        QSqlQuery update =
            db.Exec(L("UPDATE ") + kind->table + L(" SET ") + kind->pictureColumn + L(" = ?, ") +
                        kind->lengthColumn + L(" = ? WHERE ") + kind->keyColumn + L(" = ?"),
                    {bytes, qint64(bytes.size()), key});
        // No row matched the key, so nothing was written.
        if (update.numRowsAffected() == 0) return RecordNotFound(*kind, key);
    } catch (const DbError& error) {
        return DbFailure("Save Error", error);
    }
    return std::nullopt;
}

// Catches no error here. A Null picture or a missing row converts to an empty array, which
// WriteReportPicture treats as nothing to write.
QByteArray LoadPicture(Database& db, int kindNo, qint64 key) {
    const PictureKind* kind = FindPictureKind(kindNo);
    if (!kind) return {};
    return db
        .Scalar(L("SELECT ") + kind->pictureColumn + L(" FROM ") + kind->table + L(" WHERE ") +
                    kind->keyColumn + L(" = ?"),
                {key})
        .toByteArray();
}

std::optional<Refusal> RemovePicture(Database& db, int kindNo, qint64 key) {
    const PictureKind* kind = FindPictureKind(kindNo);
    if (!kind) return UnknownPictureKind(kindNo);
    try {
        // The CASE yields 0 or 1 for an existing row, so a null result can only mean that no row
        // matched the key.
        const QVariant stored = db.Scalar(L("SELECT CASE WHEN ") + kind->pictureColumn +
                                              L(" IS NULL THEN 0 ELSE 1 END FROM ") + kind->table +
                                              L(" WHERE ") + kind->keyColumn + L(" = ?"),
                                          {key});
        if (stored.isNull()) return RecordNotFound(*kind, key);
        if (stored.toInt() == 0)
            return Box(Icon::Information, "No Picture",
                       L("No ") + kind->exportName + L(" found to remove."));
        // Clears the length together with the picture, the reverse of StorePicture's paired write.
        db.Exec(L("UPDATE ") + kind->table + L(" SET ") + kind->pictureColumn + L(" = NULL, ") +
                    kind->lengthColumn + L(" = NULL WHERE ") + kind->keyColumn + L(" = ?"),
                {key});
    } catch (const DbError& error) {
        return DbFailure("Remove Error", error);
    }
    return std::nullopt;
}

// Returns the result at every exit. path is set only once a target file has been chosen, and
// written stays false unless the file was committed.
PictureExport ExportPicture(Database& db, int kindNo, qint64 key, const QString& programDir,
                            const QString& folder, const QString& name,
                            const OverwriteQuestion& overwrite) {
    PictureExport result;
    const PictureKind* kind = FindPictureKind(kindNo);
    if (!kind) {
        result.message = UnknownPictureKind(kindNo);
        return result;
    }

    // found is kept apart from bytes because a row with a Null picture needs the "No Picture"
    // message, not "Not Found".
    bool found = false;
    QString storedName;
    QByteArray bytes;
    try {
        // Reads the name and the picture together from nameSource, keyed by the kind's key column;
        // for deals this source is a stored query.
        QSqlQuery row =
            db.Exec(L("SELECT ") + kind->nameColumn + L(", ") + kind->pictureColumn + L(" FROM ") +
                        kind->nameSource + L(" WHERE ") + kind->keyColumn + L(" = ?"),
                    {key});
        if (row.next()) {
            found = true;
            storedName = row.value(0).toString();
            bytes = row.value(1).toByteArray();
        }
    } catch (const DbError& error) {
        result.message = DbFailure("Export Error", error);
        return result;
    }
    if (!found) {
        result.message = RecordNotFound(*kind, key);
        return result;
    }
    if (bytes.isEmpty()) {
        result.message = Box(Icon::Information, "No Picture",
                             L("No ") + kind->exportName + L(" found for ") + Where(*kind, key));
        return result;
    }

    // A blank stored name becomes "Unknown" before cleaning, so the default file name always has a
    // record part.
    QString recordName = storedName.trimmed();
    if (recordName.isEmpty()) recordName = L("Unknown");
    recordName = CleanFileName(recordName);

    // A blank folder becomes ExportedImages, and a relative one is placed under programDir, so
    // "Scans" becomes <programDir>/Scans. mkpath also succeeds when the folder already exists.
    QString target = folder.trimmed();
    if (target.isEmpty()) target = L("ExportedImages");
    if (QDir::isRelativePath(target)) target = QDir(programDir).filePath(target);
    target = QDir::cleanPath(target);
    const QString shownFolder = QDir::toNativeSeparators(target);
    if (!QDir().mkpath(target)) {
        result.message =
            Box(Icon::Error, "Folder Error", L("Cannot create folder: ") + shownFolder);
        return result;
    }

    // With no given name, key 12, record name "North Shop" and kind 1 give "12 North Shop
    // (Photo)". The extension is then added from the bytes.
    const QString stem = name.trimmed().isEmpty() ? QString::number(key) + L(" ") + recordName +
                                                        L(" (") + kind->exportName + L(")")
                                                  : CleanFileName(name);
    const QString fileName = stem + ExtensionFromContent(bytes);
    result.path = QDir(target).filePath(fileName);

    // When there is no callback or the user answers no, the function returns with path set,
    // written false and no message, which tells the caller the user stopped.
    if (QFileInfo::exists(result.path)) {
        const Refusal question =
            Box(Icon::Question, "File Exists",
                L("File already exists:\n") + QDir::toNativeSeparators(result.path) +
                    L("\n\nDo you want to overwrite it?"));
        if (!overwrite || !overwrite(question)) return result;
    }

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.message = FileFailure("Export Error", file);
        return result;
    }
    result.written = true;
    // The success box shows the folder in native separators and the size through SizeText.
    result.message =
        Box(Icon::Information, "Export Success",
            kind->exportName + L(" exported successfully!\n\n") + L("Table: ") + kind->table +
                L("\n") + L("Record: ") + kind->keyColumn + L(" = ") + QString::number(key) +
                L("\n") + L("Name: ") + recordName + L("\n") + L("File: ") + fileName + L("\n") +
                L("Location: ") + shownFolder + L("\n") + L("Size: ") + SizeText(bytes.size()));
    return result;
}

// Unlike ExportPicture, this overwrites an existing copy without asking. It returns an empty
// string on any failure, so callers simply skip the picture.
QString WriteReportPicture(Database& db, int kindNo, qint64 key, const QString& programDir) {
    const PictureKind* kind = FindPictureKind(kindNo);
    if (!kind) return {};
    const QByteArray bytes = LoadPicture(db, kindNo, key);
    if (bytes.isEmpty()) return {};
    const QString folder = QDir(programDir).filePath(L("Temp"));
    if (!QDir().mkpath(folder)) return {};
    // Kind 1 and key 12 with JPEG-starting bytes give Temp/CPhoto_12.jpg.
    const QString path = QDir(folder).filePath(kind->pictureColumn + L("_") + QString::number(key) +
                                               ExtensionFromContent(bytes));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

}  // namespace vantora
