/*
 * Drives the customers tab of frmAdd as a user would. A save is refused while the CNIC is missing,
 * a save stores the CNIC and contact in dashed form, and saving again updates the same row. The
 * search narrows after typing pauses, a row loads for editing, and a delete is refused once the
 * customer has a deal. Rights switch the buttons on and off, and the profile report is written to
 * a PDF whose text and images are read back with command-line tools. The fixture records every
 * message box and answers it without a dialog.
 */
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/Session.h"
#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"
#include "masterdata/CustomersTab.h"
#include "masterdata/Profiles.h"
#include "masterdata/frmAdd.h"
#include "reports/ReportPreview.h"
#include "widgets/Grid.h"
#include "widgets/Messages.h"

using namespace vantora;
using namespace vantora::test;

namespace {

class CustomersScreen : public DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        Messages::SetHandler([this](const MessageRequest& box) {
            boxes_.push_back(box);
            // Every box is kept in boxes_ and answered at once: Yes to a Yes/No question and Ok
            // otherwise, so save and delete confirmations go through.
            return box.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        });
        for (const char* right : {"MST_SAVE", "MST_EDIT", "MST_DEL", "MST_REP"})
            session_.userRightsSet.insert(QLatin1String(right));
    }
    void TearDown() override {
        // The handler is removed before the database goes, so no later test inherits this
        // fixture's recorder.
        Messages::ClearHandler();
        DbTest::TearDown();
    }
    QLineEdit* Box(QWidget* w, const char* name) {
        return w->findChild<QLineEdit*>(QLatin1String(name));
    }
    QPushButton* Button(QWidget* w, const char* name) {
        return w->findChild<QPushButton*>(QLatin1String(name));
    }
    void Fill(QWidget* w, const QString& name, const QString& address) {
        Box(w, "txtName")->setText(name);
        Box(w, "txtFName")->setText(QStringLiteral("Father"));
        // The CNIC and phone numbers are given as bare digits. Only the name and the address vary
        // between calls.
        Box(w, "txtCNIC")->setText(QStringLiteral("3520212345671"));
        Box(w, "txtContact")->setText(QStringLiteral("03001234567"));
        Box(w, "txtWA")->setText(QStringLiteral("03001234567"));
        Box(w, "txtOccup")->setText(QStringLiteral("Trader"));
        Box(w, "txtMInc")->setText(QStringLiteral("50000"));
        Box(w, "txtAdd2")->setText(address);
    }

    Session session_;
    std::vector<MessageRequest> boxes_;
};

TEST_F(CustomersScreen, SaveSearchEditAndRefusedDelete) {
    AppContext ctx{db(), session_, DataDir()};
    frmAdd screen(ctx);
    EXPECT_EQ(screen.tabs()->tabText(0), QStringLiteral("Customers"));
    EXPECT_EQ(screen.tabs()->count(), 6);
    // On an empty table the id box offers 1.
    EXPECT_EQ(Box(&screen, "txtCID")->text(), QStringLiteral("1"));
    EXPECT_FALSE(Button(&screen, "LDp1")->isEnabled());  // no saved record yet

    // A missing CNIC is refused before anything is written.
    Fill(&screen, QStringLiteral("Ali Raza"), QStringLiteral("Main Road"));
    Box(&screen, "txtCNIC")->clear();
    Button(&screen, "cmdSave")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QStringLiteral("Enter Customer CNIC please"));
    // Nothing was written, as the count stays 0.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 0);

    Box(&screen, "txtCNIC")->setText(QStringLiteral("3520212345671"));
    Button(&screen, "cmdSave")->click();
    EXPECT_EQ(boxes_.back().text, QStringLiteral("Do you want to save this record?"));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 1);
    // The bare 13 digits are stored grouped 5-7-1 with dashes, and the 11-digit contact is stored
    // grouped 4-7.
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("CNIC"),
                            QStringLiteral("CID=1"))
                  .toString(),
              QStringLiteral("35202-1234567-1"));
    EXPECT_EQ(GetFieldValue(db(), QStringLiteral("Customers"), QStringLiteral("Contact"),
                            QStringLiteral("CID=1"))
                  .toString(),
              QStringLiteral("0300-1234567"));
    // After the save the email box shows "..." although no email was typed.
    EXPECT_EQ(Box(&screen, "txtemail")->text(), QStringLiteral("..."));
    EXPECT_TRUE(Button(&screen, "LDp1")->isEnabled());  // saved: its pictures can be added

    // Saving again updates the same customer.
    Box(&screen, "txtOccup")->setText(QStringLiteral("Teacher"));
    Button(&screen, "cmdSave")->click();
    // The count stays 1, so the second save updated the row rather than adding one.
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 1);

    Button(&screen, "cmdClear")->click();
    EXPECT_EQ(Box(&screen, "txtCID")->text(), QStringLiteral("2"));
    Fill(&screen, QStringLiteral("Bilal"), QStringLiteral("Kot Ali Khan"));
    Button(&screen, "cmdSave")->click();
    Button(&screen, "cmdClear")->click();
    Fill(&screen, QStringLiteral("Zahid"), QStringLiteral("Lahore"));
    Button(&screen, "cmdSave")->click();

    auto* grid = screen.findChild<Grid*>(QStringLiteral("MSCst"));
    Box(&screen, "txtCSearch")->setText(QStringLiteral("ali"));
    // Three customers are saved and two are expected. The second one's name lacks "ali", so it is
    // matched through its address. The wait covers the pause before the search runs.
    ASSERT_TRUE(QTest::qWaitFor(
        [grid] { return grid->model()->rowCount() == 2; }));  // once the typing pauses
    QStringList names{grid->Cell(0, 2), grid->Cell(1, 2)};
    // The two rows come in no fixed order, so the names are sorted before comparing.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ali Raza"), QStringLiteral("Bilal")}));

    // Edit the first row, then try to delete a customer who has a deal.
    const int row = grid->Cell(0, 2) == QLatin1String("Ali Raza") ? 0 : 1;
    grid->setCurrentIndex(grid->model()->index(row, 1));
    Button(&screen, "cmdEdit1")->click();
    EXPECT_EQ(Box(&screen, "txtName")->text(), QStringLiteral("Ali Raza"));
    EXPECT_EQ(Box(&screen, "txtOccup")->text(), QStringLiteral("Teacher"));
    EXPECT_EQ(Box(&screen, "txtCID")->text(), QStringLiteral("1"));
    // The deal is added after the row is loaded, so the delete meets a linked record and all 3
    // customers remain.
    AddDeal(1, 1, 1);
    boxes_.clear();
    Button(&screen, "cmdDel")->click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              QStringLiteral("This customer has some records associated. Can't be delete."));
    EXPECT_EQ(CountRecords(db(), QStringLiteral("Customers"), QString()), 3);
}

TEST_F(CustomersScreen, RightsDecideTheButtons) {
    // With MST_EDIT alone, only the edit button stays on.
    session_.userRightsSet = {QStringLiteral("MST_EDIT")};
    AppContext ctx{db(), session_, DataDir()};
    frmAdd screen(ctx);
    EXPECT_FALSE(Button(&screen, "cmdSave")->isEnabled());
    EXPECT_FALSE(Button(&screen, "cmdDel")->isEnabled());
    EXPECT_FALSE(Button(&screen, "cmdRep1")->isEnabled());
    EXPECT_TRUE(Button(&screen, "cmdEdit1")->isEnabled());
}

QString RunTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    // The wait is capped at 30 seconds. A tool that fails to start or runs longer yields whatever
    // output was read, so the checks below fail rather than the test hanging.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(CustomersScreen, ProfilePrintsTheFieldsAndThePhoto) {
    CustomerInput in;
    in.name = QStringLiteral("Ayesha O'Neil");
    in.fatherName = QStringLiteral("Rashid");
    in.cnic = QStringLiteral("35202-7654321-9");
    in.contact = QStringLiteral("0321-7654321");
    in.whatsapp = QStringLiteral("03217654321");
    in.occupation = QStringLiteral("Tailor");
    in.monthlyIncome = QStringLiteral("38000");
    in.permanentAddress = QStringLiteral("House 12, Street 4");
    const qint64 cid = SaveCustomer(db(), in);
    QImage photo(120, 150, QImage::Format_RGB32);
    photo.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPG");
    // The JPG bytes go into CPhoto, with CPFL1 set to their byte count.
    db().Exec(QStringLiteral("UPDATE Customers SET CPhoto=?, CPFL1=? WHERE CID=?"),
              {bytes, bytes.size(), cid});
    session_.businessName = QStringLiteral("Al-Noor Traders");

    const auto report = CustomerProfile(db(), session_, DataDir(), cid);
    ASSERT_TRUE(report);
    const QString pdf = QDir(DataDir()).filePath(QStringLiteral("profile.pdf"));
    QString error;
    ASSERT_TRUE(SaveReportPdf(*report, pdf, &error)) << error.toStdString();
    // The extracted text is written to standard output, "-", with its layout kept.
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char* expected :
         {"Al-Noor Traders", "CUSTOMER FROFILE", "Ayesha O'Neil", "Rashid", "35202-7654321-9",
          "0321-7654321", "Tailor", "38000", "House 12, Street 4", "Reg. Date:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    // The photo is on the page as an image.
    const QString images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // The image list prints two heading lines before one line per image, so three lines or more
    // means the photo was embedded.
    EXPECT_GE(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 3)
        << images.toStdString();
}

}  // namespace
