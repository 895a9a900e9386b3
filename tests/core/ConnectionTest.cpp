/*
 * Tests how the database layer behaves when its connection or a lock it needs is not available.
 * The cases are a server session ended from elsewhere, a failing statement, a server that never
 * answers, and a table held by another save. The Connection fixture's KillSession opens a second
 * Database on the same ConnectionSpec, ends this workstation's server session, then polls until
 * the server no longer lists it. The connection-loss tests run only on PostgreSQL, and
 * SilentServer is a local listening socket used to check the connect timeout.
 */
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <chrono>
#include <future>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "data/DataAccess.h"
#include "fixtures/DbFixture.h"
#include "masterdata/Customers.h"

using namespace vantora;
using namespace vantora::test;

namespace {

// A second workstation on the same database, with the program's own connection.
std::unique_ptr<Database> SecondWorkstation(const ConnectionSpec& connection) { return Database::Open(connection); }

}  // namespace

class Connection : public DbTest {
protected:
    // Ends this workstation's server session from another one, as a restarted server or a dropped
    // network would, and waits until the server has let it go.
    void KillSession() {
        // Takes this connection's own backend process id before the session is ended.
        const qint64 pid = db().Scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        auto other = SecondWorkstation(connection_);
        other->Exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        // Polls up to 200 times at 10 ms, about two seconds, until the process leaves
        // pg_stat_activity.
        for (int i = 0; i < 200; ++i) {
            if (!other->Scalar(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).isValid()) return;
            QThread::msleep(10);
        }
        FAIL() << "the session was not ended";
    }
    qint64 Customers() { return db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Customers")).toLongLong(); }
};

TEST_F(Connection, LostConnectionIsOpenedAgainForAStatementOutsideATransaction) {
    if (!IsPostgres()) GTEST_SKIP() << "an embedded file has no connection to lose";
    const QString withValue = QStringLiteral("SELECT COUNT(*) FROM Sysop WHERE NBR > ?");
    // A statement with a parameter runs once before the loss, so the later steps run it again on
    // the new session.
    const qint64 settings = db().Scalar(withValue, {0}).toLongLong();  // prepared before the loss
    ASSERT_GT(settings, 0);

    KillSession();
    // Tables are found again: the new session works in the same schema.
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT COUNT(*) FROM Sysop")).toLongLong(), settings);
    KillSession();
    EXPECT_EQ(db().Scalar(withValue, {0}).toLongLong(), settings);
    KillSession();
    // A write works after the loss as well as reads.
    AddCustomer(1, QStringLiteral("after the loss"));
    EXPECT_EQ(Customers(), 1);
}

TEST_F(Connection, LostConnectionInsideATransactionFailsTheSaveWithTheDriversText) {
    if (!IsPostgres()) GTEST_SKIP() << "an embedded file has no connection to lose";
    try {
        // The kill falls between two inserts of one open transaction.
        Transaction tx(db());
        AddCustomer(1);
        KillSession();
        AddCustomer(2);
        tx.Commit();
        FAIL() << "a save went on over a lost connection";
    } catch (const DbError& e) {
        const QString text = e.text();
        EXPECT_TRUE(text.contains(QStringLiteral("terminat"), Qt::CaseInsensitive) ||
                    text.contains(QStringLiteral("connection"), Qt::CaseInsensitive))
            << text.toStdString();
    }
    // Nothing of the broken save is kept, and the next statement works on a new session.
    EXPECT_EQ(Customers(), 0);
    AddCustomer(3);
    EXPECT_EQ(Customers(), 1);
}

TEST_F(Connection, EveryFailureCarriesTheDriversText) {
    const struct {
        const char* sql;
        QVariantList params;
        const char* expected;  // a word of the engine's own message
    } cases[] = {
        {"SELECT Nothing FROM Sysop", {}, "Nothing"},
        {"SELECT Nothing FROM Sysop WHERE NBR = ?", {1}, "Nothing"},
        {"INSERT INTO PRole (RID, RName) VALUES (?, ?)", {1, QStringLiteral("again")}, "UNIQUE"},
    };
    for (const auto& c : cases) {
        try {
            db().Exec(QString::fromLatin1(c.sql), c.params);
            ADD_FAILURE() << c.sql;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.expected), Qt::CaseInsensitive)) << c.sql << ": " << e.text().toStdString();
        }
    }
}

// A server that accepts connections and never says a word: the kernel completes each connection
// in the listen queue and nobody ever reads from it.
class SilentServer {
public:
    SilentServer() {
        // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname then
        // reads back.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // A failure at any step leaves port_ at 0, which the test's check on port() catches.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { Close(); }
    int port() const { return port_; }
    // Refuses whatever still waits, so a client that never gave up is let go.
    void Close() {
        // Closing the listener drops the connections still queued, so a client blocked on one gets
        // an error.
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(ConnectTimeout, ServerThatNeverAnswersIsGivenUpAfterTheTimeout) {
    SilentServer silent;
    ASSERT_GT(silent.port(), 0);
    const ConnectionSpec connection = ConnectionSpec::FromUrl(
        QStringLiteral("postgresql://vantora@127.0.0.1:%1/silent?connect_timeout=2").arg(silent.port()));
    // The connect_timeout parameter of the URL sets the spec's timeout in seconds.
    EXPECT_EQ(connection.connectTimeoutSeconds, 2);
    QElapsedTimer clock;
    clock.start();
    // Open runs on its own thread so that the test can time it and stop waiting after 12 seconds.
    std::future<QString> outcome = std::async(std::launch::async, [connection] {
        try {
            Database::Open(connection);
            return QStringLiteral("opened");
        } catch (const DbError& e) {
            return e.text();
        }
    });
    const bool gaveUp = outcome.wait_for(std::chrono::seconds(12)) == std::future_status::ready;
    const qint64 waited = clock.elapsed();
    // Closing before get() keeps get() from blocking if the open is still waiting.
    silent.Close();  // lets a start that still waits go
    const QString text = outcome.get();
    // With a 2-second timeout, anything under 8 seconds counts as giving up in time.
    EXPECT_TRUE(gaveUp && waited < 8000) << "the start waited " << waited << " ms for a silent server";
    EXPECT_TRUE(text.contains(QStringLiteral("127.0.0.1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("timeout"), Qt::CaseInsensitive)) << text.toStdString();
    // A URL without connect_timeout gets 10 seconds.
    EXPECT_EQ(ConnectionSpec::FromUrl(QStringLiteral("postgresql://u@h/db")).connectTimeoutSeconds, 10);
}

TEST_F(Connection, SaveThatWaitsOutAnotherWorkstationsSaveSaysSo) {
    ConnectionSpec impatient = connection_;
    // A 300 ms wait for a lock keeps the refused save quick.
    impatient.busyTimeoutMs = 300;
    // The fixture's connection is closed before the impatient one replaces it.
    db_.reset();
    db_ = Database::Open(impatient);
    AddCustomer(1, QStringLiteral("first"));

    // Another workstation is in the middle of a long save.
    const QString name = QStringLiteral("holder-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // A random connection name keeps this raw Qt connection apart from any other one
        // registered.
        QSqlDatabase holder = QSqlDatabase::addDatabase(IsPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
        if (IsPostgres()) {
            holder.setHostName(connection_.host);
            holder.setPort(connection_.port);
            holder.setUserName(connection_.user);
            holder.setDatabaseName(connection_.databaseName);
        } else {
            holder.setDatabaseName(connection_.sqliteFile);
        }
        ASSERT_TRUE(holder.open()) << holder.lastError().text().toStdString();
        QSqlQuery hold(holder);
        if (IsPostgres()) {
            // The raw connection must set the fixture's schema itself before it locks the table
            // there.
            ASSERT_TRUE(hold.exec(QStringLiteral("SET search_path TO \"%1\"").arg(connection_.schema)));
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(hold.exec(QStringLiteral("LOCK TABLE Customers IN EXCLUSIVE MODE")));
        } else {
            // BEGIN IMMEDIATE takes SQLite's write lock at once, which blocks every other writer
            // of the file.
            ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE"))) << hold.lastError().text().toStdString();
        }

        CustomerInput input;
        input.name = QStringLiteral("Waits");
        QElapsedTimer clock;
        clock.start();
        try {
            SaveCustomer(db(), input);
            ADD_FAILURE() << "saved past another workstation's lock";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("Another workstation is saving"))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("try again"))) << e.text().toStdString();
        }
        // The refusal must come within 5 seconds.
        EXPECT_LT(clock.elapsed(), 5000);
        // Rolling back releases the lock. The query and the connection are finished and closed
        // before their objects go out of scope at the end of this block.
        hold.exec(QStringLiteral("ROLLBACK"));
        hold.finish();
        holder.close();
    }
    // removeDatabase comes after the block, so no QSqlDatabase for this name is still alive.
    QSqlDatabase::removeDatabase(name);

    // Nothing of the refused save was kept, and the next one goes through.
    EXPECT_EQ(Customers(), 1);
    CustomerInput input;
    input.name = QStringLiteral("Again");
    // The refused save left no row, so the next save becomes customer 2.
    EXPECT_EQ(SaveCustomer(db(), input), 2);
}
