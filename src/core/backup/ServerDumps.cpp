/*
 * Makes, inspects and restores PostgreSQL dumps by running pg_dump, pg_restore and psql as child
 * processes through RunTool. FindTool locates each program and ToolEnvironment passes the
 * connection settings in the environment. ReadDump and DumpProblems only read a file, while
 * DumpSchema writes one. RestoreSchema first turns the dump into an SQL file in a temporary
 * folder. psql then runs that file after dropping the schema's content, all in one transaction.
 * Schema names go through CheckedSchema before they are quoted into any argument.
 */
#include "backup/ServerDumps.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

#include "backup/FileSwap.h"
#include "data/Database.h"

namespace vantora {
namespace {

// Drops every table, view, sequence and function of the session's schema that is not part of an
// extension (the search indexes' trigram extension stays where it is).
const char* const kDropSchemaContent =
    "DO $$\n"
    "DECLARE r record;\n"
    "BEGIN\n"
    "  FOR r IN SELECT c.oid::regclass::text AS name, c.relkind FROM pg_class c\n"
    "           WHERE c.relnamespace = current_schema()::regnamespace AND c.relkind IN "
    "('r','p','v','m','S','f')\n"
    "             AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = "
    "'pg_class'::regclass\n"
    "                             AND d.objid = c.oid AND d.deptype = 'e')\n"
    "  LOOP\n"
    "    IF to_regclass(r.name) IS NOT NULL THEN\n"
    "      EXECUTE format('DROP %s %s CASCADE', CASE r.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN "
    "'MATERIALIZED VIEW'\n"
    "                     WHEN 'S' THEN 'SEQUENCE' WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END, "
    "r.name);\n"
    "    END IF;\n"
    "  END LOOP;\n"
    "  FOR r IN SELECT p.oid::regprocedure::text AS name, p.prokind FROM pg_proc p\n"
    "           WHERE p.pronamespace = current_schema()::regnamespace\n"
    "             AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass\n"
    "                             AND d.objid = p.oid AND d.deptype = 'e')\n"
    "  LOOP\n"
    "    EXECUTE format('DROP %s IF EXISTS %s CASCADE', CASE r.prokind WHEN 'p' THEN 'PROCEDURE' "
    "WHEN 'a' THEN 'AGGREGATE'\n"
    "                   ELSE 'FUNCTION' END, r.name);\n"
    "  END LOOP;\n"
    "END $$";

QString Shown(const QString& file) {
    return QDir::toNativeSeparators(file);
}

// A schema name is handed to the programs quoted; only plain names are accepted, so that no
// character of it can mean anything else to them.
QString CheckedSchema(const QString& schema) {
    // The pattern spans the whole name. "sales_2024" passes; "my-schema", "2024sales" or a name
    // holding a quote is refused with DbError.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(schema).hasMatch())
        throw DbError(QStringLiteral("The schema name \"%1\" has characters the backup programs "
                                     "cannot take; use letters, "
                                     "digits and _ only.")
                          .arg(schema));
    // Returned unchanged, so callers can use the check inline.
    return schema;
}

// The server's client program: on the path, else in the usual folders of an installation (the
// newest version there).
QString FindTool(const QString& name) {
    // The PATH search comes first; the installation folders are searched only when it finds
    // nothing, so path is empty below.
    QString path = QStandardPaths::findExecutable(name);
    if (!path.isEmpty()) return path;
#ifdef Q_OS_WIN
    const QStringList roots = {QStringLiteral("C:/Program Files/PostgreSQL")};
#else
    const QStringList roots = {QStringLiteral("/usr/lib/postgresql"),
                               QStringLiteral("/usr/local/pgsql"),
                               QStringLiteral("/opt/postgresql")};
#endif
    // The major version is the folder name up to its first dot: "16" gives 16 and "9.6" gives 9. A
    // non-numeric name gives 0, which still beats the starting -1. On a tie the first candidate
    // found stays.
    int best = -1;
    for (const QString& root : roots) {
        // entryList of a root that does not exist is empty, so absent roots are skipped.
        for (const QString& version : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString candidate = QStandardPaths::findExecutable(
                name, {QDir(root).filePath(version + QStringLiteral("/bin"))});
            if (candidate.isEmpty()) continue;
            const int number = version.section(QLatin1Char('.'), 0, 0).toInt();
            if (number > best) {
                best = number;
                path = candidate;
            }
        }
    }
    if (path.isEmpty())
        throw DbError(
            QStringLiteral(
                "The PostgreSQL program %1 was not found on this computer. Install the PostgreSQL "
                "client programs (postgresql-client), then try again.")
                .arg(name));
    return path;
}

// Where and as whom the programs connect: in their environment, so that no value is ever read as
// an option, and the password nowhere else.
QProcessEnvironment ToolEnvironment(const ConnectionSpec& connection) {
    // Starting from the system environment keeps other PG variables set there. User and password
    // are set only when non-empty; otherwise the environment's values or the programs' defaults
    // apply.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), connection.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(connection.port));
    if (!connection.user.isEmpty()) env.insert(QStringLiteral("PGUSER"), connection.user);
    env.insert(QStringLiteral("PGDATABASE"), connection.databaseName);
    if (!connection.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), connection.password);
    // The connect timeout is never below 2 seconds: a setting of 0 or 1 becomes 2.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"),
               QString::number(qMax(2, connection.connectTimeoutSeconds)));
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("Vantora"));
    return env;
}

// Runs a program to its end; what it wrote out. Throws DbError with its own words when it fails.
QByteArray RunTool(const QString& name, const QStringList& arguments,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    // FindTool can throw DbError before any process is made.
    process.setProgram(FindTool(name));
    process.setArguments(arguments);
    process.setProcessEnvironment(env);
    // Standard input is the null device, so a program that tries to read input gets end of input
    // at once instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    // The start may take up to 60 seconds; the finish is then awaited without a limit.
    if (!process.waitForStarted(60000))
        throw DbError(QStringLiteral("The program %1 cannot be started: %2")
                          .arg(name, process.errorString()));
    process.waitForFinished(-1);
    // The whole standard output is returned, held in memory. Standard error is only used as the
    // failure message.
    const QByteArray out = process.readAllStandardOutput();
    const QString err = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // A crash or a non-zero exit code fails. The program's trimmed error text is preferred;
    // errorString is used only when that text is empty.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw DbError(err.isEmpty()
                          ? QStringLiteral("The program %1 stopped without finishing (%2).")
                                .arg(name, process.errorString())
                          : err);
    }
    return out;
}

bool LooksLikeDump(const QString& file) {
    QFile in(file);
    // True only when the file opens and its first five bytes are the signature that pg_dump's
    // custom format begins with; a shorter file gives false.
    return in.open(QIODevice::ReadOnly) && in.read(5) == QByteArrayLiteral("PGDMP");
}

// The entries of a dump's table of contents: "id; catalog oid KIND schema name owner".
QStringList TableOfContents(const QString& file) {
    // The listing also holds comment lines, which callers skip because their patterns do not match
    // them.
    return QString::fromUtf8(
               RunTool(QStringLiteral("pg_restore"), {QStringLiteral("--list"), file}))
        .split(QLatin1Char('\n'));
}

// The data version in the dump's version record: the largest Version of its COPY block.
int DumpVersion(const QString& file, const QString& schema) {
    // The version table's rows are written to standard output as a COPY block (--file=-).
    const QStringList lines =
        QString::fromUtf8(
            RunTool(QStringLiteral("pg_restore"),
                    {QStringLiteral("--data-only"), QStringLiteral("--schema=") + schema,
                     QStringLiteral("--table=schemaversion"), QStringLiteral("--file=-"), file}))
            .split(QLatin1Char('\n'));
    // The pattern captures the column list of a line such as: COPY s.schemaversion (id, "Version")
    // FROM stdin;
    static const QRegularExpression copy(QStringLiteral("^COPY \\S+ \\(([^)]*)\\) FROM stdin;$"));
    int column = -1;
    int version = 0;
    for (const QString& line : lines) {
        // Lines are skipped until the COPY header appears. The column is then found by name,
        // compared case-insensitively with quotes removed. Without such a column the loop stops
        // and 0 is returned.
        if (column < 0) {
            const QRegularExpressionMatch m = copy.match(line);
            if (!m.hasMatch()) continue;
            const QStringList columns = m.captured(1).split(QLatin1Char(','));
            for (int i = 0; i < columns.size(); ++i)
                if (columns[i]
                        .trimmed()
                        .remove(QLatin1Char('"'))
                        .compare(QLatin1String("version"), Qt::CaseInsensitive) == 0)
                    column = i;
            if (column < 0) break;
            continue;
        }
        // A line holding "\." ends the COPY data. Each row is split on tabs and the largest value
        // is kept: rows 3 and 5 give 5. A missing or non-numeric field counts as 0.
        if (line == QLatin1String("\\.")) break;
        version = std::max(version, line.split(QLatin1Char('\t')).value(column).toInt());
    }
    return version;
}

}  // namespace

QString WorkingSchema(Database& db) {
    // The server decides the schema; the first schema on the search path that exists is the one
    // returned.
    return db.Scalar(QStringLiteral("SELECT current_schema()")).toString();
}

void DumpSchema(const ConnectionSpec& connection, const QString& schema, const QString& file) {
    // An old file under that name is removed first; when it cannot be removed, pg_dump is not run.
    if (QFile::exists(file) && !QFile::remove(file))
        throw DbError(QStringLiteral("The file %1 cannot be replaced.").arg(Shown(file)));
    // With --no-password, pg_dump fails instead of prompting. The schema is quoted so its case is
    // kept; CheckedSchema ensures it contains no quote.
    RunTool(
        QStringLiteral("pg_dump"),
        // The lightest compression: a quarter of the time of the default for a little more room.
        {QStringLiteral("--no-password"), QStringLiteral("--format=custom"),
         QStringLiteral("--compress=1"),
         QStringLiteral("--schema=\"%1\"").arg(CheckedSchema(schema)),
         QStringLiteral("--file=") + file},
        ToolEnvironment(connection));
    // The flush runs only after pg_dump has exited successfully, since RunTool throws otherwise.
    FlushToDisk(file);
}

DumpContent ReadDump(const QString& file) {
    DumpContent content;
    // A file without the signature is answered without running any program, and readable stays
    // false.
    if (!LooksLikeDump(file)) {
        content.reason = QStringLiteral("it is not a backup of a PostgreSQL database");
        return content;
    }
    try {
        // The pattern matches a table entry of the form "id; catalog oid TABLE schema name owner"
        // and captures the schema and the name.
        static const QRegularExpression table(
            QStringLiteral("^\\d+; \\d+ \\d+ TABLE (\\S+) (\\S+) "));
        QString versionSchema;
        for (const QString& line : TableOfContents(file)) {
            const QRegularExpressionMatch m = table.match(line);
            if (!m.hasMatch()) continue;
            const QString name = m.captured(2).toLower();
            // Names are compared in lower case. The sysop table marks a database of this program,
            // and its schema is the one reported; if several schemas hold one, the last entry
            // wins.
            if (name == QLatin1String("sysop")) {
                content.vantora = true;
                content.schema = m.captured(1);
            } else if (name == QLatin1String("schemaversion")) {
                versionSchema = m.captured(1);
            }
        }
        // The version is read only when the version table lies in the same schema; otherwise it
        // stays 0.
        if (content.vantora && versionSchema == content.schema)
            content.version = DumpVersion(file, content.schema);
        content.readable = true;
    } catch (const DbError& e) {
        content.reason = e.text();
    }
    return content;
}

QString DumpProblems(const QString& file) {
    if (!LooksLikeDump(file))
        return QStringLiteral("%1 is not a backup of a PostgreSQL database").arg(Shown(file));
    try {
        // Without --list, pg_restore writes out every entry, data included, to the null device, so
        // damage anywhere makes it exit non-zero; its message becomes the result.
        RunTool(QStringLiteral("pg_restore"),
                {QStringLiteral("--file=") + QProcess::nullDevice(), file});
        return {};
    } catch (const DbError& e) {
        return e.text();
    }
}

void RestoreSchema(const ConnectionSpec& connection, const QString& schema, const QString& file,
                   int lockTimeoutMs, const ProgressFn& progress) {
    const auto say = [&](const QString& what) {
        if (progress) progress(what, -1);
    };
    // Only the check's exception matters here; it fires before any program is run.
    CheckedSchema(schema);
    // The folder and its files are deleted when work goes out of scope, on success or on an
    // exception.
    QTemporaryDir work;  // its owner's only: it holds the data in plain text for a moment
    if (!work.isValid())
        throw DbError(
            QStringLiteral("No room for the restore's work files: %1").arg(work.errorString()));
    say(QStringLiteral("Reading the backup..."));
    // Everything but the schema itself, which stays (with whatever else lives in it).
    static const QRegularExpression schemaEntry(QStringLiteral(
        "^\\d+; \\d+ \\d+ (SCHEMA|COMMENT - SCHEMA|ACL - SCHEMA|EXTENSION|COMMENT - EXTENSION) "));
    // The schema entry, its comment and grant, extensions and their comments are left out.
    // pg_restore --use-list then restores only the remaining lines.
    QStringList entries;
    for (const QString& line : TableOfContents(file))
        if (!schemaEntry.match(line).hasMatch()) entries << line;
    const QString list = work.filePath(QStringLiteral("entries.txt"));
    const QString sql = work.filePath(QStringLiteral("restore.sql"));
    {
        QFile out(list);
        // A failed open or write throws before pg_restore or psql is run.
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(entries.join(QLatin1Char('\n')).toUtf8()) < 0)
            throw DbError(
                QStringLiteral("The restore's work file %1 cannot be written.").arg(Shown(list)));
    }
    // Read to its end before anything is changed: a dump that cannot be read whole is refused here.
    RunTool(QStringLiteral("pg_restore"),
            {QStringLiteral("--use-list=") + list, QStringLiteral("--no-owner"),
             QStringLiteral("--no-privileges"), QStringLiteral("--file=") + sql, file});
    // Everything below happens in the database, and only after the SQL file has been written out
    // in full.
    say(QStringLiteral("Putting the backup in place..."));
    // psql runs its commands and file in the order given, inside one transaction. ON_ERROR_STOP
    // makes the first error undo everything, the drop included. The lock timeout is at least 1 ms,
    // since 0 would mean no limit. The search path is set before the drop, because the drop finds
    // its schema through current_schema(). --no-psqlrc keeps the user's psql settings out.
    RunTool(
        QStringLiteral("psql"),
        {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"), QStringLiteral("--no-password"),
         QStringLiteral("--set=ON_ERROR_STOP=1"), QStringLiteral("--single-transaction"),
         QStringLiteral("--output=") + QProcess::nullDevice(),
         QStringLiteral("--command=SET lock_timeout = %1").arg(qMax(1, lockTimeoutMs)),
         QStringLiteral("--command=SET search_path TO \"%1\"").arg(schema),
         QStringLiteral("--command=") + QLatin1String(kDropSchemaContent),
         QStringLiteral("--file=") + sql},
        ToolEnvironment(connection));
}

}  // namespace vantora
