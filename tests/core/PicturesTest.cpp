/*
 * Tests the picture helpers, then storing, loading, exporting and removing pictures kept in
 * database columns by numbered kind. The pure helpers are checked with tables of inputs: the
 * file-name test, the size text, file-name cleaning and the type taken from leading bytes. The
 * Pictures fixture then makes a temporary folder with two real images. Its tests drive
 * StorePicture, LoadPicture, ExportPicture, RemovePicture and WriteReportPicture against records
 * added through the database fixture. Every failing call is expected to return a Refusal with a
 * title and text, and a failed store must leave the earlier picture and its length as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "fixtures/DbFixture.h"
#include "masterdata/Pictures.h"

namespace vantora::test {
namespace {

// Turns a UTF-8 literal into a QString so the test tables can hold plain char pointers.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// A file that cannot be opened gives an empty array, so a missing export compares unequal to any
// real picture.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only returns from the helper, so a failed open is reported while
// the calling test carries on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Only the ending decides, and case is ignored: "scan.JPEG" passes on "JPEG", "scan.tiff" fails on
// "tiff", and "jpg" is too short to end in ".jpg".
TEST(PictureFiles, NameTestLooksAtTheLastFourCharacters) {
    const std::pair<const char*, bool> cases[] = {
        {"scan.JPEG", true},   {"a.jpg", true},      {"b.Png", true},  {"c.gif", true},
        {"d.BMP", true},       {"e.jpe", true},      {"f.JFIF", true}, {"scan.tiff", false},
        {"photo.webp", false}, {"notes.txt", false}, {"", false},      {"jpg", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(IsPictureFile(S(name)), expected) << name;
}

// Below 1024 the count stays in bytes; from 1024 on it is divided and shown with one decimal, so
// 1536 gives 1.5 KB and 3 × 1048576 gives 3.0 MB.
TEST(PictureFiles, SizeText) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 Bytes"},   {1023, "1023 Bytes"},    {1024, "1.0 KB"},
        {1536, "1.5 KB"}, {3 * 1048576, "3.0 MB"},
    };
    for (const auto& [bytes, expected] : cases) EXPECT_EQ(SizeText(bytes), S(expected)) << bytes;
}

TEST(PictureFiles, CleanFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"  Ali    Khan  ", "Ali Khan"},
        {"", "Customer"},
        {"   ", "Customer"},
        {"O'Brien", "O'Brien"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CleanFileName(S(text)), S(expected)) << text;
}

// The type comes only from the leading bytes; anything not recognised falls back to ".jpg",
// including an empty array and signatures cut short such as "GIF" or "BM".
TEST(PictureFiles, ExtensionFromContent) {
    const std::pair<QByteArray, const char*> cases[] = {
        {QByteArray::fromHex("FFD8FFE0"), ".jpg"},
        {QByteArray::fromHex("89504E470D0A"), ".png"},
        {"GIF89a", ".gif"},
        {QByteArray("BM6\0", 4), ".bmp"},
        {QByteArray("II*\0", 4), ".tif"},
        {QByteArray("MM\0*", 4), ".tif"},
        {"ABCD", ".jpg"},
        {"GIF", ".jpg"},
        {"BM", ".jpg"},
        {QByteArray(), ".jpg"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(ExtensionFromContent(bytes), S(expected)) << bytes.toHex().constData();
}

// Fixture whose SetUp, after the database fixture, writes a red PNG and a blue JPEG of 24 by 16
// pixels into a temporary folder.
class Pictures : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Every later path is built inside this folder, so a folder that failed to be created ends
        // the test here.
        ASSERT_TRUE(files_.isValid());
        png_ = Image("front.png", "PNG", Qt::red);
        jpeg_ = Image("front.jpg", "JPEG", Qt::blue);
    }
    // A small real picture file; returns its path.
    QString Image(const char* name, const char* format, Qt::GlobalColor colour) {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = files_.filePath(S(name));
        // EXPECT rather than ASSERT because the helper returns a value; a failed save still
        // returns the path, and later reads of it come back empty.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    // Writes any bytes under a picture-like name, so content checks can be tested apart from the
    // name check.
    QString File(const char* name, const QByteArray& bytes) {
        const QString path = files_.filePath(S(name));
        Write(path, bytes);
        return path;
    }
    // The tests use this for the length columns beside each picture, which hold the stored byte
    // count or NULL.
    QVariant Length(const char* column, qint64 cid = 12) {
        return db().Scalar(S("SELECT ") + S(column) + S(" FROM Customers WHERE CID = ?"), {cid});
    }
    // Gives each table a record with key 12, so every kind has a target: a customer, a guarantor,
    // a deal of that customer and an active shareholder.
    void AddPeople() {
        AddCustomer(12, S("Test Buyer"));
        db().Exec(S("INSERT INTO Guarantors (GNID, GName) VALUES (12, 'Test Guarantor')"));
        AddDeal(12, 12, 1);
        db().Exec(
            S("INSERT INTO ShareHolders (SHID, SHName, RID, Status) VALUES (12, 'Test Holder', 2, "
              "1)"));
    }
    // Where an export lands when no folder or name is given: ExportedImages under the data folder.
    QString Exported(const char* name) const {
        return QDir(DataDir()).filePath(S("ExportedImages/") + S(name));
    }

    QTemporaryDir files_;
    QString png_, jpeg_;
};

// 0, -1 and 12 are not picture kinds: changing calls refuse with an Error warning, while
// HasPicture and LoadPicture just report no picture.
TEST_F(Pictures, UnknownKindsAreRefused) {
    AddCustomer(12);
    for (int kind : {0, 12, -1}) {
        EXPECT_EQ(FindPictureKind(kind), nullptr);
        const auto check = [kind](const std::optional<Refusal>& refusal) {
            ASSERT_TRUE(refusal) << kind;
            EXPECT_EQ(refusal->title, S("Error"));
            EXPECT_EQ(refusal->icon, Icon::Warning);
        };
        check(StorePicture(db(), kind, 12, png_));
        check(RemovePicture(db(), kind, 12));
        check(ExportPicture(db(), kind, 12, DataDir(), {}, {}, {}).message);
        EXPECT_FALSE(HasPicture(db(), kind, 12));
        EXPECT_TRUE(LoadPicture(db(), kind, 12).isEmpty());
    }
}

TEST_F(Pictures, ChosenFileChecks) {
    const QString missing = files_.filePath(S("gone.jpg"));
    const QString textAsPng = File("notes.png", "just some text, not a picture");
    // Holds PNG data but is named .tiff, so only the name test can refuse it; notes.png is refused
    // for its content instead.
    const QString tiff = Image("scan.tiff", "PNG", Qt::green);
    const std::tuple<QString, const char*, QString> cases[] = {
        {QString(), "No File", S("No file selected!")},
        {missing, "File Not Found", S("File not found: ") + missing},
        {tiff, "Invalid File Type",
         S("Please select a valid image file (JPG, JPEG, BMP, GIF, or PNG).")},
        {textAsPng, "Invalid File Type",
         S("Please select a valid image file (JPG, JPEG, BMP, GIF, or PNG).")},
    };
    for (const auto& [path, title, text] : cases) {
        const std::optional<Refusal> refusal = CheckPictureFile(path);
        ASSERT_TRUE(refusal) << path.toStdString();
        EXPECT_EQ(refusal->title, S(title));
        EXPECT_EQ(refusal->text, text);
    }
    // A real picture gives no refusal, so the optional is empty.
    EXPECT_FALSE(CheckPictureFile(png_));
    EXPECT_FALSE(CheckPictureFile(jpeg_));
}

// Kinds 1–4 and 8 take the buyer's name, 5–7 the guarantor's and 9–11 the holder's. Each export is
// named "key name (label).ext", and the round trip must return the exact stored bytes.
TEST_F(Pictures, EveryKindStoresExportsAndRemovesItsOwnColumn) {
    AddPeople();
    const std::pair<int, const char*> cases[] = {
        {1, "12 Test Buyer (Photo).png"},
        {2, "12 Test Buyer (CNIC Front).png"},
        {3, "12 Test Buyer (CNIC Back).png"},
        {4, "12 Test Buyer (Utility Bill).png"},
        {5, "12 Test Guarantor (Photo).png"},
        {6, "12 Test Guarantor (CNIC Front).png"},
        {7, "12 Test Guarantor (CNIC Back).png"},
        {8, "12 Test Buyer (Agreement Picture).png"},
        {9, "12 Test Holder (Share Holder Picture).png"},
        {10, "12 Test Holder (Share Holder CNIC Front).png"},
        {11, "12 Test Holder (Share Holder CNIC Back).png"},
    };
    const QByteArray bytes = Read(png_);
    for (const auto& [kind, fileName] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(RecordExists(db(), kind, 12));
        // Key 13 was never added, so no kind finds a record for it.
        EXPECT_FALSE(RecordExists(db(), kind, 13));
        ASSERT_FALSE(StorePicture(db(), kind, 12, png_));
        EXPECT_TRUE(HasPicture(db(), kind, 12));
        EXPECT_EQ(LoadPicture(db(), kind, 12), bytes);
        const PictureExport result = ExportPicture(db(), kind, 12, DataDir(), {}, {}, {});
        EXPECT_TRUE(result.written);
        EXPECT_EQ(result.path, Exported(fileName));
        EXPECT_EQ(Read(result.path), bytes);
        EXPECT_FALSE(RemovePicture(db(), kind, 12));
        EXPECT_FALSE(HasPicture(db(), kind, 12));
    }
}

TEST_F(Pictures, ReplacingKeepsOnePictureAndItsLength) {
    AddCustomer(12, S("Test Buyer"));
    ASSERT_FALSE(StorePicture(db(), 2, 12, png_));
    ASSERT_FALSE(StorePicture(db(), 2, 12, jpeg_));
    const QByteArray jpeg = Read(jpeg_);
    EXPECT_EQ(LoadPicture(db(), 2, 12), jpeg);
    // CNFL2 holds the byte count of kind 2, so replacing the PNG with the JPEG sets it to the
    // JPEG's size.
    EXPECT_EQ(Length("CNFL2").toLongLong(), jpeg.size());
    // The other pictures of the customer are untouched.
    EXPECT_FALSE(HasPicture(db(), 1, 12));
    // CPFL1 is the length column of kind 1, so it stays NULL when nothing is stored there.
    EXPECT_TRUE(Length("CPFL1").isNull());
}

TEST_F(Pictures, FailedStoreChangesNothing) {
    AddCustomer(12, S("Test Buyer"));
    ASSERT_FALSE(StorePicture(db(), 2, 12, png_));
    const QByteArray before = LoadPicture(db(), 2, 12);

    // A path that existed and was then deleted, for the File Not Found case.
    const QString vanished = Image("vanished.png", "PNG", Qt::black);
    QFile::remove(vanished);
    const QByteArray pngBytes = Read(png_);
    const QString invalid = S("Please select a valid image file (JPG, JPEG, BMP, GIF, or PNG).");
    // Each case tries to replace kind 2 of customer 12, or to store for the absent customer 99.
    // After every refusal the earlier picture and its length must be unchanged.
    const std::tuple<qint64, QString, const char*, QString> cases[] = {
        {12, vanished, "File Not Found", S("File not found: ") + vanished},
        {12, File("empty.jpg", QByteArray()), "Invalid File Type", invalid},
        {12, File("words.jpg", "plain words"), "Invalid File Type", invalid},
        // A picture's signature with nothing behind it: recognised by its header, refused on
        // decoding.
        {12, File("cut.png", pngBytes.left(20)), "Invalid File Type", invalid},
        {99, png_, "Not Found", S("Record not found in Customers where CID = 99")},
    };
    for (const auto& [key, path, title, text] : cases) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<Refusal> refusal = StorePicture(db(), 2, key, path);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, S(title));
        EXPECT_EQ(refusal->text, text);
        EXPECT_EQ(LoadPicture(db(), 2, 12), before);
        EXPECT_EQ(Length("CNFL2").toLongLong(), before.size());
    }
    // The refused store for 99 must not have created that record.
    EXPECT_FALSE(RecordExists(db(), 2, 99));
}

TEST_F(Pictures, ExportNamesTheFileAndReportsSuccess) {
    // The spaces around the name are trimmed in both the file name and the message.
    AddCustomer(12, S("  Test Buyer "));
    ASSERT_FALSE(StorePicture(db(), 2, 12, jpeg_));
    const QByteArray jpeg = Read(jpeg_);
    const PictureExport result = ExportPicture(db(), 2, 12, DataDir(), {}, {}, {});
    ASSERT_TRUE(result.written);
    EXPECT_EQ(result.path, Exported("12 Test Buyer (CNIC Front).jpg"));
    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->icon, Icon::Information);
    EXPECT_EQ(result.message->title, S("Export Success"));
    // The message gives the label, table, key, name, file, native-style folder and the size text
    // of the stored bytes.
    EXPECT_EQ(result.message->text,
              S("CNIC Front exported successfully!\n\nTable: Customers\nRecord: CID = 12\nName: "
                "Test Buyer\n"
                "File: 12 Test Buyer (CNIC Front).jpg\nLocation: ") +
                  QDir::toNativeSeparators(QDir(DataDir()).filePath(S("ExportedImages"))) +
                  S("\nSize: ") + SizeText(jpeg.size()));
}

// The overwrite question goes through the last argument: a callback that receives the question as
// a Refusal and returns whether to go on.
TEST_F(Pictures, ExistingFileIsOverwrittenOnlyOnYes) {
    AddCustomer(12, S("Test Buyer"));
    ASSERT_FALSE(StorePicture(db(), 2, 12, jpeg_));
    const QString path = Exported("12 Test Buyer (CNIC Front).jpg");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    Write(path, "older file");

    std::vector<Refusal> asked;
    // answer(yes) builds a callback that records each question and gives back the fixed reply.
    const auto answer = [&asked](bool yes) {
        return [&asked, yes](const Refusal& question) {
            asked.push_back(question);
            return yes;
        };
    };
    // Declining writes nothing and shows no message, so the older file survives.
    const PictureExport declined = ExportPicture(db(), 2, 12, DataDir(), {}, {}, answer(false));
    EXPECT_FALSE(declined.written);
    EXPECT_FALSE(declined.message);
    EXPECT_EQ(Read(path), QByteArray("older file"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, S("File Exists"));
    EXPECT_EQ(asked[0].text, S("File already exists:\n") + QDir::toNativeSeparators(path) +
                                 S("\n\nDo you want to overwrite it?"));

    const PictureExport accepted = ExportPicture(db(), 2, 12, DataDir(), {}, {}, answer(true));
    EXPECT_TRUE(accepted.written);
    EXPECT_EQ(Read(path), Read(jpeg_));
}

// Kind 8 is keyed by the deal number but named after that deal's customer, and the slash in
// "Ali/Khan" becomes an underscore.
TEST_F(Pictures, DealAgreementTakesTheCustomerNameFromTheDealQuery) {
    AddCustomer(7, S("Ali/Khan"));
    AddDeal(5, 7, 1);
    ASSERT_FALSE(StorePicture(db(), 8, 5, png_));

    const PictureExport plain = ExportPicture(db(), 8, 5, DataDir(), {}, {}, {});
    EXPECT_EQ(plain.path, Exported("5 Ali_Khan (Agreement Picture).png"));
    EXPECT_TRUE(QFile::exists(plain.path));

    // The deal screen's own folder and name, a relative folder lying under the program folder.
    const PictureExport named =
        ExportPicture(db(), 8, 5, DataDir(), S("Deals Images"), S("5-Ali/Khan  Agreement"), {});
    // The relative folder is resolved under the data folder. The given name is cleaned, with the
    // slash becoming an underscore and the double space one space, and the extension comes from
    // the content.
    EXPECT_EQ(named.path, QDir(DataDir()).filePath(S("Deals Images/5-Ali_Khan Agreement.png")));
    EXPECT_EQ(Read(named.path), Read(png_));
}

TEST_F(Pictures, ExportAndRemoveRefusals) {
    // A customer stored with a null name.
    AddCustomer(12, QString());
    const auto expect = [](const std::optional<Refusal>& refusal, const char* title,
                           const char* text) {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->title, S(title));
        EXPECT_EQ(refusal->text, S(text));
    };
    expect(ExportPicture(db(), 2, 12, DataDir(), {}, {}, {}).message, "No Picture",
           "No CNIC Front found for Customers where CID = 12");
    // Guarantor 3 was never added, so kind 5 names the table and key column of the missing record.
    expect(ExportPicture(db(), 5, 3, DataDir(), {}, {}, {}).message, "Not Found",
           "Record not found in Guarantors where GNID = 3");
    expect(RemovePicture(db(), 4, 12), "No Picture", "No Utility Bill found to remove.");
    expect(RemovePicture(db(), 1, 99), "Not Found", "Record not found in Customers where CID = 99");

    // A record without a name is exported as "Unknown".
    ASSERT_FALSE(StorePicture(db(), 1, 12, png_));
    EXPECT_EQ(ExportPicture(db(), 1, 12, DataDir(), {}, {}, {}).path,
              Exported("12 Unknown (Photo).png"));
    // Removal empties the picture and its length.
    EXPECT_FALSE(RemovePicture(db(), 1, 12));
    EXPECT_TRUE(Length("CPFL1").isNull());
    expect(RemovePicture(db(), 1, 12), "No Picture", "No Photo found to remove.");
}

// Each record's picture goes to its own file in the Temp folder, so writing the second keeps the
// first intact. A kind with no stored picture gives an empty path.
TEST_F(Pictures, ReportPicturesOfTwoRecordsDoNotMeet) {
    db().Exec(S("INSERT INTO Guarantors (GNID, GName) VALUES (1, 'First'), (2, 'Second')"));
    const QString other = Image("other.png", "PNG", Qt::yellow);
    ASSERT_FALSE(StorePicture(db(), 5, 1, png_));
    ASSERT_FALSE(StorePicture(db(), 5, 2, other));
    const QString first = WriteReportPicture(db(), 5, 1, DataDir());
    const QString second = WriteReportPicture(db(), 5, 2, DataDir());
    EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(DataDir()).filePath(S("Temp")));
    EXPECT_EQ(Read(first), Read(png_));
    EXPECT_EQ(Read(second), Read(other));
    EXPECT_TRUE(WriteReportPicture(db(), 6, 1, DataDir()).isEmpty());
}

}  // namespace
}  // namespace vantora::test
