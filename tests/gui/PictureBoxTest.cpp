/*
 * Tests the customer photo box against a real database, with message boxes and the file chooser
 * replaced by recorders. The fixture adds customer 12 and writes a red PNG, then builds the box
 * with object names for its label and three buttons. Each test drives the buttons through those
 * names. It checks three things: whether the label holds a pixmap, what LoadPicture, HasPicture
 * and the export folder contain, and which boxes were raised. The recording handlers are installed
 * in SetUp and removed in TearDown, after the box is destroyed.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <stdexcept>

#include "app/AppContext.h"
#include "app/Session.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Pictures.h"
#include "widgets/Messages.h"
#include "widgets/PictureBox.h"

namespace vantora::test {
namespace {

// Every expected text goes through this helper, so non-ASCII captions would compare as UTF-8.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// Looks up a child by type and object name. It throws instead of returning null, so a renamed or
// missing control stops the test with that name rather than dereferencing a null pointer.
template <typename T>
T* Get(QWidget* box, const char* name) {
    auto* widget = box->findChild<T*>(QLatin1String(name));
    if (!widget) throw std::runtime_error(std::string("no control named ") + name);
    return widget;
}

// A customer photo box on a real database; every message box is recorded and answered with
// yes_ (Ok for plain boxes), every file chooser with chosen_.
class PictureBoxTest : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // Image() saves into this directory, so a failed temporary directory would make every
        // picture file fail to save.
        ASSERT_TRUE(files_.isValid());
        ctx_ = std::make_unique<AppContext>(AppContext{db(), session_, DataDir()});
        // Each request is recorded before it is answered. Ok-only boxes get Ok, and every other
        // box gets Yes or No from yes_, so a test sets yes_ to false to take the declining branch.
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            if (box.buttons == Buttons::Ok) return Answer::Ok;
            return yes_ ? Answer::Yes : Answer::No;
        });
        // Records the title and filter of each chooser and returns chosen_. An empty chosen_
        // therefore acts as a cancelled dialog.
        PictureBox::SetFileChooser([this](QWidget*, const QString& title, const QString& filter) {
            titles_ << title;
            filters_ << filter;
            return chosen_;
        });
        // Record 12 is what SetRecord(12) loads, and its name appears in the default export file
        // name.
        AddCustomer(12, S("Test Buyer"));
        png_ = Image("photo.png", "PNG", Qt::red);
        // The 1 is the same value the tests pass as the second argument to LoadPicture,
        // StorePicture and HasPicture. "Photo" ends up in the export name, and the last four
        // strings are the object names that Get, Shown and Click look up.
        box_ = std::make_unique<PictureBox>(*ctx_, 1, S("Photo"), S("cstImg"), S("LDp1"), S("DLD1"),
                                            S("DelP1"));
        box_->resize(240, 200);
    }
    void TearDown() override {
        // The box is released first so the widget goes away before the hooks are cleared and the
        // database fixture tears down.
        box_.reset();
        PictureBox::SetFileChooser({});
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    QString Image(const char* name, const char* format, Qt::GlobalColor colour) {
        // A 30 by 20 solid image; the caller picks the colour and the encoder, so PNG and JPEG
        // files differ in bytes.
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = files_.filePath(S(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        // An unreadable or missing file yields an empty array, so comparing a missing export
        // against real bytes fails instead of throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A picture counts as shown when the label's pixmap is non-null.
    bool Shown() { return !Get<QLabel>(box_.get(), "cstImg")->pixmap().isNull(); }
    void Click(const char* name) { Get<QPushButton>(box_.get(), name)->click(); }
    // Names are collected in a fixed order, so the comparison with an expected list is order
    // sensitive.
    QStringList Enabled() {
        QStringList names;
        for (const char* name : {"LDp1", "DLD1", "DelP1"})
            if (Get<QPushButton>(box_.get(), name)->isEnabled()) names << S(name);
        return names;
    }

    QTemporaryDir files_;
    Session session_;
    std::unique_ptr<AppContext> ctx_;
    std::unique_ptr<PictureBox> box_;
    std::vector<MessageRequest> boxes_;
    QStringList titles_, filters_;
    // Empty by default, which the chooser hook returns as a cancel.
    QString chosen_;
    QString png_;
    bool yes_ = true;
};

// Each button needs a loaded record plus its right: the save right gates Add and Download, and the
// delete right gates Delete.
TEST_F(PictureBoxTest, ButtonsNeedARecordAndTheRight) {
    EXPECT_EQ(Get<QPushButton>(box_.get(), "LDp1")->toolTip(), S("Add Image"));
    EXPECT_EQ(Get<QPushButton>(box_.get(), "DLD1")->toolTip(), S("Download image on desktop"));
    EXPECT_EQ(Get<QPushButton>(box_.get(), "DelP1")->toolTip(), S("Delete Image"));
    struct Case {
        bool record, canSave, canDelete;
        QStringList enabled;
    };
    // For example, {true, true, false} is a record with only the save right, which enables LDp1
    // and DLD1 but leaves DelP1 off.
    const Case cases[] = {
        {false, true, true, {}},
        {true, false, false, {}},
        {true, true, false, {S("LDp1"), S("DLD1")}},
        {true, false, true, {S("DelP1")}},
        {true, true, true, {S("LDp1"), S("DLD1"), S("DelP1")}},
    };
    for (const Case& c : cases) {
        // Rights are set before the record each time, so the enabled state is checked after both
        // changes.
        box_->SetRights(c.canSave, c.canDelete);
        if (c.record)
            box_->SetRecord(12);
        else
            box_->ClearRecord();
        // Streaming the three flags names the failing case in the output.
        EXPECT_EQ(Enabled(), c.enabled) << c.record << c.canSave << c.canDelete;
    }
    // Changing rights or records alone must never raise a box.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(PictureBoxTest, AddShowsThePictureAndAsksBeforeReplacing) {
    box_->SetRights(true, true);
    box_->SetRecord(12);
    EXPECT_FALSE(Shown());

    chosen_ = png_;
    Click("LDp1");
    EXPECT_EQ(titles_, QStringList{S("Select Customer Photo for Customers")});
    // Only the prefix is checked, so the filter may list further groups after the images group.
    EXPECT_TRUE(filters_.value(0).startsWith(S("Images (*.jpg *.jpeg *.bmp *.gif *.png)")));
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(Shown());
    // The stored picture is compared byte for byte with the chosen file.
    EXPECT_EQ(LoadPicture(db(), 1, 12), Read(png_));

    // Declining the replacement keeps the stored picture.
    chosen_ = Image("other.jpg", "JPEG", Qt::blue);
    // A picture now exists, so the next Add asks first; yes_ false declines the question.
    yes_ = false;
    Click("LDp1");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, S("Picture Exists"));
    EXPECT_EQ(boxes_[0].text,
              S("A Customer Photo already exists for this record.\nDo you want to replace it?"));
    EXPECT_EQ(LoadPicture(db(), 1, 12), Read(png_));

    // A cancelled chooser ends silently; a file that is no picture is refused.
    boxes_.clear();
    // An empty choice behaves like a cancelled dialog.
    chosen_.clear();
    Click("LDp1");
    EXPECT_TRUE(boxes_.empty());
    // A text file with a text extension must be rejected as a picture.
    chosen_ = files_.filePath(S("notes.txt"));
    QFile text(chosen_);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("words");
    text.close();
    Click("LDp1");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, S("Invalid File Type"));
    // After the refusal, the stored picture is still the one on screen.
    EXPECT_TRUE(Shown());
}

TEST_F(PictureBoxTest, SwitchingRecordsShowsEachOnesOwnPicture) {
    AddCustomer(13, S("Other"));
    // Stores the photo directly through the picture API, so the box has to load it from the
    // database.
    ASSERT_FALSE(StorePicture(db(), 1, 12, png_));
    box_->SetRights(true, true);
    box_->SetRecord(12);
    EXPECT_TRUE(Shown());
    // Customer 13 has no picture, so the label is emptied rather than keeping customer 12's photo.
    box_->SetRecord(13);
    EXPECT_FALSE(Shown());
    box_->SetRecord(12);
    // Clearing the record empties the label even when the previous record had a picture.
    box_->ClearRecord();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(PictureBoxTest, DeleteAsksFirstThenEmptiesThePicture) {
    ASSERT_FALSE(StorePicture(db(), 1, 12, png_));
    box_->SetRights(true, true);
    box_->SetRecord(12);
    ASSERT_TRUE(Shown());

    // The first delete is declined, so the picture must survive both on screen and in the
    // database.
    yes_ = false;
    Click("DelP1");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].title, S("Delete?"));
    EXPECT_EQ(boxes_[0].text, S("Are you sure to delete this picture?"));
    EXPECT_EQ(boxes_[0].icon, Icon::Question);
    // The question defaults to No, so pressing Enter would not delete.
    EXPECT_EQ(boxes_[0].defaultButton, Answer::No);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(HasPicture(db(), 1, 12));

    yes_ = true;
    Click("DelP1");
    // The second click raises a second question; answered Yes, it empties both the label and the
    // stored picture.
    EXPECT_EQ(boxes_.size(), 2u);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(HasPicture(db(), 1, 12));
}

TEST_F(PictureBoxTest, DownloadWritesIntoExportedImagesAndAsksBeforeOverwriting) {
    ASSERT_FALSE(StorePicture(db(), 1, 12, png_));
    box_->SetRights(true, true);
    box_->SetRecord(12);
    // The default name is "<record> <customer name> (<title>).png", here 12, "Test Buyer" and
    // "Photo", inside DataDir/ExportedImages.
    const QString path = QDir(DataDir()).filePath(S("ExportedImages/12 Test Buyer (Photo).png"));

    Click("DLD1");
    ASSERT_EQ(boxes_.size(), 1u);
    // A successful export raises a plain Ok box titled "Export Success".
    EXPECT_EQ(boxes_[0].title, S("Export Success"));
    EXPECT_EQ(Read(path), Read(png_));

    // Replaces the export with stale bytes so that the overwrite question is triggered.
    QFile::remove(path);
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    yes_ = false;
    Click("DLD1");
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].title, S("File Exists"));
    // Declining the overwrite leaves the stale bytes in place.
    EXPECT_EQ(Read(path), QByteArray("stale"));

    // A screen may name its own folder and file.
    box_->SetExportTarget(S("Deals Images"), S("12-Test Buyer  Agreement"));
    Click("DLD1");
    EXPECT_EQ(Read(QDir(DataDir()).filePath(S("Deals Images/12-Test Buyer Agreement.png"))),
              Read(png_));
}

}  // namespace
}  // namespace vantora::test
