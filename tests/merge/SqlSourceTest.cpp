#include "merge/SqlSource.h"
#include "merge/SqlTexts.h"
#include "merge/SqlValueText.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <limits>

namespace {
QString ParseError(const QString& source) {
    try {
        ParseSqlSource(source);
    } catch (const TUserError& error) {
        return error.Message();
    }
    return QString();
}
} // namespace

TEST(SqlSourceTest, PostgresAddresses) {
    struct {
        const char* Source;
        const char* Host;
        int Port;
        const char* User;
        const char* Database;
    } cases[] = {
        {"postgresql://ann@localhost:5433/shop", "localhost", 5433, "ann", "shop"},
        {"postgres://db.example/shop", "db.example", -1, "", "shop"},
        {"postgresql://", "", -1, "", ""},
        {"postgresql://%2Fvar%2Frun%2Fpg:5433/shop", "/var/run/pg", 5433, "", "shop"},
        {"postgresql:///shop?host=/run/pg%20x&port=6000&user=bo%40b", "/run/pg x", 6000, "bo@b",
         "shop"},
        {"postgresql://[::1]:5432/my%20shop", "::1", 5432, "", "my shop"},
        {"postgresql://j%C3%BCrgen@host/shop?dbname=other", "host", -1, "j\xC3\xBCrgen", "other"},
        {"postgresql://h/shop?user=bob@corp", "h", -1, "bob@corp", "shop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        const TSqlSource parsed = ParseSqlSource(QString::fromUtf8(c.Source));
        EXPECT_EQ(parsed.driver, "QPSQL");
        EXPECT_EQ(parsed.host, QString::fromUtf8(c.Host));
        EXPECT_EQ(parsed.port, c.Port);
        EXPECT_EQ(parsed.user, QString::fromUtf8(c.User));
        EXPECT_EQ(parsed.database, QString::fromUtf8(c.Database));
        EXPECT_EQ(parsed.shown, QString::fromUtf8(c.Source));
    }
}

TEST(SqlSourceTest, SettingsBecomeQuotedConnectOptions) {
    const TSqlSource parsed = ParseSqlSource(
        QStringLiteral("postgresql://h/shop?sslmode=require&application_name=it's%20a%5Cb"));
    EXPECT_EQ(parsed.options.split(u';'),
              QStringList(
                  {"sslmode='require'", "application_name='it\\'s a\\\\b'", "connect_timeout=10"}));
    // A timeout given replaces the default one that keeps a dead server from hanging a run.
    EXPECT_EQ(ParseSqlSource(QStringLiteral("postgresql://h/s?connect_timeout=3")).options,
              "connect_timeout='3'");
    const TSqlSource mysql = ParseSqlSource(QStringLiteral("mysql://ann@%2Frun%2Fmysqld/shop"));
    EXPECT_EQ(mysql.driver, "QMYSQL");
    EXPECT_EQ(mysql.host, "");
    EXPECT_EQ(mysql.options, "UNIX_SOCKET=/run/mysqld");
}

TEST(SqlSourceTest, PasswordsAreRefusedWithoutBeingShown) {
    struct {
        const char* Source;
        const char* Password;
    } cases[] = {
        {"postgresql://ann:s3cret@localhost:5433/shop", "s3cret"},
        {"postgresql://ann@localhost:5433/shop?password=s3cret", "s3cret"},
        {"POSTGRES://ann:s3cret@localhost:5433/shop?sslmode=disable&password=s3cret", "s3cret"},
        {"mysql://ann:s3cret@localhost:5433/shop", "s3cret"},
        // Unencoded, a '/' or '@' in a password would otherwise make it a host or a port.
        {"postgresql://ann:s3/cr@t@localhost:5433/shop", "cr@t"},
        {"postgresql://ann:@localhost:5433/shop", "ann:@"},
    };
    for (const auto& c : cases) {
        const QString message = ParseError(QString::fromLatin1(c.Source));
        EXPECT_TRUE(message.startsWith(u"The database address \"")) << message.toStdString();
        EXPECT_TRUE(message.contains(u"PGPASSWORD or ~/.pgpass")) << message.toStdString();
        EXPECT_FALSE(message.contains(QString::fromLatin1(c.Password))) << message.toStdString();
        EXPECT_TRUE(message.contains(u"ann@localhost:5433/shop")) << message.toStdString();
    }
}

TEST(SqlSourceTest, UnreadableAddresses) {
    struct {
        const char* Source;
        const char* Reason;
    } cases[] = {
        {"postgresql://h:54x/shop", "the port \"54x\" is not a number from 1 to 65535"},
        {"postgresql://h:0/shop", "the port \"0\" is not a number from 1 to 65535"},
        {"postgresql://h/shop?port=70000", "the port \"70000\" is not a number from 1 to 65535"},
        {"postgresql://a:1,b:2/shop", "only one host can be given"},
        {"postgresql://[::1/shop", "the host \"[::1\" lacks its closing bracket"},
        {"postgresql://h/shop?bad%20key=1", "\"bad key\" is not a setting"},
        {"postgresql://h/shop?options=a%3Bb", "the setting \"options\" holds a semicolon"},
        {"mysql://h/shop?sslmode=require", "the setting \"sslmode\" is not known"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseError(QString::fromLatin1(c.Source)),
                  QString::fromLatin1(SqlText::BadAddress)
                      .arg(QString::fromLatin1(c.Source), QString::fromLatin1(c.Reason)));
}

TEST(SqlValueTextTest, DoublesWithoutNoise) {
    struct {
        double Value;
        const char* Text;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {-0.0, "0"},
        {100.0, "100"},
        {1234567.125, "1234567.125"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345678.0, "123456789012346000"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e25, "1.5e+25"},
        {0.0000001, "0.0000001"},
        {0.00000001234, "1.234e-8"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlDoubleText(c.Value), QString::fromLatin1(c.Text)) << c.Text;
}

TEST(SqlValueTextTest, EachKindOfValue) {
    EXPECT_EQ(SqlValueText(QVariant()), "");
    EXPECT_EQ(SqlValueText(QVariant(QMetaType::fromType<int>())), "");
    EXPECT_EQ(SqlValueText(QVariant(QMetaType::fromType<QString>())), "");
    EXPECT_EQ(SqlValueText(QVariant(qlonglong(-9007199254740993))), "-9007199254740993");
    EXPECT_EQ(SqlValueText(QVariant(qulonglong(18446744073709551615ULL))), "18446744073709551615");
    EXPECT_EQ(SqlValueText(QVariant(0.1 + 0.2)), "0.3");
    EXPECT_EQ(SqlValueText(QVariant(0.1f)), "0.1");
    EXPECT_EQ(SqlValueText(QVariant(true)), "true");
    EXPECT_EQ(SqlValueText(QVariant(false)), "false");
    EXPECT_EQ(SqlValueText(QVariant(QDate(2026, 3, 1))), "2026-03-01");
    EXPECT_EQ(SqlValueText(QVariant(QTime(7, 5, 3, 250))), "07:05:03");
    EXPECT_EQ(SqlValueText(QVariant(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 999)))),
              "2026-12-31 23:59:58");
    EXPECT_EQ(SqlValueText(QVariant(QByteArray("\x00\xab\x10", 3))), "00ab10");
    EXPECT_EQ(SqlValueText(QVariant(QStringLiteral("12.50"))), "12.50");
}
