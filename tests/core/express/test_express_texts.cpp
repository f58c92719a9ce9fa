// The rules of the express waybill helper without a database: the company list of the
// resource, the lines and the message texts, the waybill number and address rules, the
// grid's date display and the version value of the bottom page's address.
#include "core/express/T005ExpressCompany.h"
#include "core/express/T005ExpressCompanyList.h"
#include "core/express/T005WxExpressTrack.h"
#include "core/express/T005WxExpressTrackDataSet.h"
#include "core/express/T005WxExpressUtils.h"
#include "core/express/TMyUtil.h"
#include "core/update/TxUrl.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {
// The fixed front part of company 1's link. The template in the resource is this text followed by
// %s, so tests can build an expected link by adding the number.
const QString SfUrl = QStringLiteral("https://sf.express.example.com/service/weixin/activity/wx_b2sf_order?p1=");
const QString DbUrl
    = QStringLiteral("https://deppon.express.example.com/otherlogin/autnQrCodeWeixin.action?waybillNumber=");
// The frame line expected above and below the warning, 72 stars long.
const QString Stars = QString(72, QLatin1Char('*'));
const QString SfWarning = QStringLiteral("***** 您填写的顺丰快递单号为14位，正确的快递单号为15位，请检查修正 *****");

// The fixed creation time gives the expected texts a known date of sending, 2024-03-09. The record
// is never stored.
T005WxExpressTrack track(qint32 ACompanyID, const QString &ANo, const QString &AAddress, const QString &ARemark = {})
{
    T005WxExpressTrack t;
    t.CompanyID = ACompanyID;
    t.WayBillNo = ANo;
    t.ReceiverAddress = AAddress;
    t.Remark = ARemark;
    t.CreationDateTime = QDateTime(QDate(2024, 3, 9), QTime(15, 4, 5));
    return t;
}
} // namespace

// Most tests compare whole texts, so a changed blank or line end fails them. Those that need a
// company use the global ExpressCompanyList, which the application fills at its start, or build a
// company of their own.
class TestExpressTexts : public QObject
{
    Q_OBJECT

private slots:
    void companiesOfTheResource();
    void companyListSkipsBadSections();
    void shortCompanyNames_data();
    void shortCompanyNames();
    void headerAndNumberLines();
    void fillInAddressTakesTheNumberEncoded();
    void maskedNumbers_data();
    void maskedNumbers();
    void normalisedNumbers_data();
    void normalisedNumbers();
    void shortSfNumbers_data();
    void shortSfNumbers();
    void addressAsOneLine_data();
    void addressAsOneLine();
    void messageText_data();
    void messageText();
    void unknownCompanyGivesNoText();
    void textWithRemark_data();
    void textWithRemark();
    void creationDayDisplay_data();
    void creationDayDisplay();
    void versionValue_data();
    void versionValue();
};

void TestExpressTexts::companiesOfTheResource()
{
    // Read when the application object was made.
    QCOMPARE(ExpressCompanyList->Count(), 2);
    const T005ExpressCompany *sf = ExpressCompanyList->Items(0);
    QCOMPARE(sf->CompanyID, 1);
    QCOMPARE(sf->CompanyName, u"顺丰快递"_qs);
    QCOMPARE(sf->LinkUrlTemplate, SfUrl + QStringLiteral("%s"));
    const T005ExpressCompany *db = ExpressCompanyList->Items(1);
    QCOMPARE(db->CompanyID, 2);
    QCOMPARE(db->CompanyName, u"德邦快递"_qs);
    QCOMPARE(db->LinkUrlTemplate, DbUrl + QStringLiteral("%s"));
    // Compares addresses: the lookup gives the very object held by the list, not a copy. An
    // unknown number gives null, and its name an empty text.
    QCOMPARE(ExpressCompanyList->Find_ByCompanyID(2), db);
    QCOMPARE(ExpressCompanyList->Find_ByCompanyID(3), nullptr);
    QCOMPARE(ExpressCompanyList->GetCompanyName_ByCompanyID(1), u"顺丰快递"_qs);
    QCOMPARE(ExpressCompanyList->GetCompanyName_ByCompanyID(0), QString());
}

void TestExpressTexts::companyListSkipsBadSections()
{
    T005ExpressCompanyList list;
    // Kept are 3, 5 and the second 3. Titles are number-name with the blanks around both trimmed,
    // so a title without a number, without a name, with number 0 or with letters for a number is
    // passed over. A missing url is no reason to skip: company 5 stays with an empty template.
    list.ReadFromText(u"[Other]\nurl=x\n[ 3 - 中通快递 ]\nurl=https://a.example.com/?n=%s\n[4-]\nurl=y\n[-名称]\n"
                      "[0-零号]\n[x-字母]\n[5-没有网址]\n[3-重复]\nurl=z\n"_qs);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Items(0)->CompanyID, 3);
    QCOMPARE(list.Items(0)->CompanyName, u"中通快递"_qs);
    QCOMPARE(list.Items(0)->LinkUrlTemplate, QStringLiteral("https://a.example.com/?n=%s"));
    QCOMPARE(list.Items(1)->CompanyID, 5);
    QCOMPARE(list.Items(1)->LinkUrlTemplate, QString());
    // Duplicates are kept; a lookup finds the first.
    QCOMPARE(list.Items(2)->CompanyName, u"重复"_qs);
    QCOMPARE(list.GetCompanyName_ByCompanyID(3), u"中通快递"_qs);
}

// Two endings are removed in a fixed order, first 快递 and then 速运, each once and only at the end of
// the name.
void TestExpressTexts::shortCompanyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("speed and express") << u"顺丰速运快递"_qs << u"顺丰"_qs;
    QTest::newRow("express") << u"德邦快递"_qs << u"德邦"_qs;
    QTest::newRow("speed only") << u"顺丰速运"_qs << u"顺丰"_qs;
    // 快递 is not at the end when it is tried, so only 速运 goes. There is no second pass, and 快递
    // remains.
    QTest::newRow("express before speed") << u"某快递速运"_qs << u"某快递"_qs;
    QTest::newRow("letters any case") << u"EMS快递"_qs << u"EMS"_qs;
    QTest::newRow("nothing to remove") << u"圆通"_qs << u"圆通"_qs;
}

void TestExpressTexts::shortCompanyNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(T005WxExpressUtils::RemoveRightChars_ForCompanyName(name), expected);
}

void TestExpressTexts::headerAndNumberLines()
{
    T005ExpressCompany c;
    c.CompanyID = 9;
    // The name carries both endings on purpose: the header line shortens it, while the number line
    // keeps it whole.
    c.CompanyName = u"顺丰速运快递"_qs;
    // The template is a format text: %s takes the number and %% comes out as a single percent
    // sign.
    c.LinkUrlTemplate = QStringLiteral("https://x.example.com/a?p=%s&q=100%%");
    QCOMPARE(c.GetLine_Header(), u"【蓝橙 - 顺丰微信填单】"_qs);
    QCOMPARE(c.GetLine_WaybillNo(QStringLiteral("SF123")), u"顺丰速运快递单号：SF123"_qs);
    QCOMPARE(c.GetLine_LinkUrl(QStringLiteral("SF123")), u"微信填单网址：https://x.example.com/a?p=SF123&q=100%"_qs);
    QCOMPARE(ExpressCompanyList->Find_ByCompanyID(2)->GetLine_Header(), u"【蓝橙 - 德邦微信填单】"_qs);
}

void TestExpressTexts::fillInAddressTakesTheNumberEncoded()
{
    const T005ExpressCompany *sf = ExpressCompanyList->Find_ByCompanyID(1);
    // Every special character here would change the link if pasted in as it is: & starts a new
    // parameter, # starts the fragment, and the blank and the Chinese character are not allowed in
    // a query.
    const QString typed = QStringLiteral("SF12&p2=3#x 中");
    const QString link = sf->MakeLinkUrl(typed);
    // Each reserved character becomes its percent code, and 中 becomes the codes of its three UTF-8
    // bytes.
    QCOMPARE(link, SfUrl + QStringLiteral("SF12%26p2%3D3%23x%20%E4%B8%AD"));
    // The page opened is the same one, and it gets the whole number back.
    const QUrl url(link);
    QCOMPARE(url.path(), QStringLiteral("/service/weixin/activity/wx_b2sf_order"));
    // An empty fragment shows that # did not cut the number short, and the single query item below
    // shows that & did not split it.
    QCOMPARE(url.fragment(), QString());
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("p1"), QUrl::FullyDecoded), typed);
    QCOMPARE(QUrlQuery(url).queryItems().size(), 1);
    // The message's number line keeps what was typed.
    QCOMPARE(sf->GetLine_WaybillNo(typed), u"顺丰快递单号："_qs + typed);
}

// The stars replace the last three or four characters, so the length stays the same. Below 7
// characters the result is empty and not a partly masked number.
void TestExpressTexts::maskedNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("three");
    QTest::addColumn<QString>("four");
    QTest::newRow("15") << "SF1234567890123"
                        << "SF1234567890***"
                        << "SF123456789****";
    QTest::newRow("7") << "1234567"
                       << "1234***"
                       << "123****";
    QTest::newRow("6") << "123456"
                       << ""
                       << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestExpressTexts::maskedNumbers()
{
    QFETCH(QString, number);
    QFETCH(QString, three);
    QFETCH(QString, four);
    QCOMPARE(T005WxExpressUtils::WaybillNoToxxx(number), three);
    QCOMPARE(T005WxExpressUtils::WaybillNoToxxxx(number), four);
}

// Full-width digits become plain ones and blanks go wherever they stand, the full-width blank
// included. Letters are left as typed, so neither ＳＦ nor lower case is changed.
void TestExpressTexts::normalisedNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("full-width letters, digits and a space")
        << u" ＳＦ１２３ ４５６　７８９０ "_qs << u"ＳＦ1234567890"_qs;
    QTest::newRow("lower case kept") << u"sf 12"_qs << u"sf12"_qs;
    QTest::newRow("stars kept") << u"SF1234****"_qs << u"SF1234****"_qs;
    // Input made of blanks alone ends up empty, so a caller can treat it like no number at all.
    QTest::newRow("blank") << u" 　 "_qs << QString();
}

void TestExpressTexts::normalisedNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(T005WxExpressUtils::NormalizeWaybillNo(typed), expected);
}

// Short means exactly 14 characters starting with SF in either case; 13 and 15 do not count. The
// correction puts a 1 after the prefix and writes the prefix in capitals: sf + 12 digits becomes
// SF1 + the same 12 digits, 15 characters.
void TestExpressTexts::shortSfNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("isShort");
    QTest::addColumn<QString>("corrected");
    QTest::newRow("lower-case sf, 14") << "sf123456789012" << true << "SF1123456789012";
    QTest::newRow("upper-case, 14") << "SF123456789012" << true << "SF1123456789012";
    QTest::newRow("15") << "SF1234567890123" << false << "";
    QTest::newRow("13") << "SF12345678901" << false << "";
    QTest::newRow("not SF") << "DB123456789012" << false << "";
}

void TestExpressTexts::shortSfNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, isShort);
    QFETCH(QString, corrected);
    QCOMPARE(T005WxExpressUtils::IsShortSFWaybillNo(number), isShort);
    // The corrected number is defined here only for short ones; the other rows leave the column
    // empty.
    if (isShort)
        QCOMPARE(T005WxExpressUtils::CorrectShortSFWaybillNo(number), corrected);
}

void TestExpressTexts::addressAsOneLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three lines CR LF") << u"张三\r\n北京市海淀区1号\r\n13800000000"_qs
                                       << u"张三，北京市海淀区1号，13800000000"_qs;
    QTest::newRow("three lines LF") << u"张三\n北京市\n138"_qs << u"张三，北京市，138"_qs;
    // Two LF in a row give one comma, just as one CR LF does. Three LF give two commas, and so do
    // two CR LF, so an empty line comes out differently for the two kinds of line end.
    QTest::newRow("an empty line (LF)") << u"张三\n\n北京市"_qs << u"张三，北京市"_qs;
    QTest::newRow("three breaks in a row") << u"张三\n\n\n北京市"_qs << u"张三，，北京市"_qs;
    QTest::newRow("an empty line (CR LF)") << u"张三\r\n\r\n北京市"_qs << u"张三，，北京市"_qs;
    // Breaks and blanks at both ends go first, so no comma is left at the start or the end.
    QTest::newRow("trimmed") << u"\r\n 张三 \r\n"_qs << u"张三"_qs;
    QTest::newRow("one line") << u"张三 北京市"_qs << u"张三 北京市"_qs;
}

void TestExpressTexts::addressAsOneLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(TMyUtil::GetLine_ReceiverAddress(typed), expected);
}

// The blocks come in a fixed order, each after an empty line: header, address, number, link,
// warning if there is one, and date. Line ends are CR LF throughout.
void TestExpressTexts::messageText_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const QString sfHeader = u"【蓝橙 - 顺丰微信填单】\r\n"_qs;
    const QString address = u"\r\n张三，北京市，138\r\n"_qs;
    const QString day = u"寄件日期：2024-03-09\r\n"_qs;
    // The warning only informs: the number and the link keep the 14 characters as typed, in lower
    // case, without the correction.
    QTest::newRow("lower-case sf, 14: warning")
        << 1 << "sf123456789012" << u"张三\n北京市\n138"_qs
        << sfHeader + address + u"\r\n顺丰快递单号：sf123456789012\r\n"_qs + u"\r\n微信填单网址："_qs + SfUrl
            + u"sf123456789012\r\n\r\n"_qs + Stars + u"\r\n"_qs + SfWarning + u"\r\n"_qs + Stars + u"\r\n\r\n"_qs + day;
    // Without an address its whole block is left out, and the number follows the header after one
    // empty line.
    QTest::newRow("15: no warning") << 1 << "SF1234567890123" << QString()
                                    << sfHeader + u"\r\n顺丰快递单号：SF1234567890123\r\n\r\n微信填单网址："_qs + SfUrl
            + u"SF1234567890123\r\n\r\n"_qs + day;
    // The number looks like a short SF one, but the warning depends on the company too, so company
    // 2 gets none. An address of blanks counts as no address.
    QTest::newRow("company 2, 14: no warning")
        << 2 << "SF123456789012" << u"  "_qs
        << u"【蓝橙 - 德邦微信填单】\r\n\r\n德邦快递单号：SF123456789012\r\n\r\n微信填单网址："_qs + DbUrl
            + u"SF123456789012\r\n\r\n"_qs + day;
}

void TestExpressTexts::messageText()
{
    QFETCH(int, company);
    QFETCH(QString, number);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(track(company, number, address).MakeText_WxCode(), expected);
}

void TestExpressTexts::unknownCompanyGivesNoText()
{
    // Company 7 is not in the list, so there is no header or link to build. The result is empty
    // even though number, address and remark are filled in.
    const T005WxExpressTrack t = track(7, QStringLiteral("SF1234567890123"), u"张三"_qs, u"备注"_qs);
    QCOMPARE(t.MakeText_WxCode(), QString());
    QCOMPARE(t.MakeText_WxCodeWithRemark(), QString());
}

// A remark of one line stands right after its label. As soon as it holds a break, it starts on a
// line of its own. Its own line ends are kept, so the LF row mixes both kinds.
void TestExpressTexts::textWithRemark_data()
{
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("tail");
    QTest::newRow("none") << QString() << QString();
    QTest::newRow("one line") << u"易碎"_qs << u"\r\n备注：易碎\r\n"_qs;
    QTest::newRow("lines (CR LF)") << u"易碎\r\n轻放"_qs << u"\r\n备注：\r\n易碎\r\n轻放\r\n"_qs;
    QTest::newRow("lines (LF)") << u"易碎\n轻放"_qs << u"\r\n备注：\r\n易碎\n轻放\r\n"_qs;
}

void TestExpressTexts::textWithRemark()
{
    QFETCH(QString, remark);
    QFETCH(QString, tail);
    const T005WxExpressTrack t = track(2, QStringLiteral("DB1"), QString(), remark);
    const QString wx = u"【蓝橙 - 德邦微信填单】\r\n\r\n德邦快递单号：DB1\r\n\r\n微信填单网址："_qs + DbUrl
        + u"DB1\r\n\r\n寄件日期：2024-03-09\r\n"_qs;
    QCOMPARE(t.MakeText_WxCode(), wx);
    // The message is framed by an empty line before and after, and both are there even when no
    // remark follows.
    QCOMPARE(t.MakeText_WxCodeWithRemark(), u"\r\n"_qs + wx + u"\r\n"_qs + tail);
}

// Calendar days are counted, not spans of 24 hours: 23:59 of the day before is only some eight
// hours back, yet it is yesterday. Days ahead and days further back get no word, and an invalid
// time gives an empty text.
void TestExpressTexts::creationDayDisplay_data()
{
    QTest::addColumn<QDateTime>("creation");
    QTest::addColumn<QString>("expected");
    QTest::newRow("today, earlier") << QDateTime(QDate(2024, 3, 9), QTime(0, 0, 1)) << u"2024-03-09(今天)"_qs;
    QTest::newRow("yesterday, later hour") << QDateTime(QDate(2024, 3, 8), QTime(23, 59)) << u"2024-03-08(昨天)"_qs;
    QTest::newRow("two days") << QDateTime(QDate(2024, 3, 7), QTime(1, 0)) << u"2024-03-07(前天)"_qs;
    QTest::newRow("three days") << QDateTime(QDate(2024, 3, 6), QTime(12, 0)) << u"2024-03-06"_qs;
    QTest::newRow("a year back") << QDateTime(QDate(2023, 3, 9), QTime(12, 0)) << u"2023-03-09"_qs;
    QTest::newRow("tomorrow") << QDateTime(QDate(2024, 3, 10), QTime(12, 0)) << u"2024-03-10"_qs;
    QTest::newRow("none") << QDateTime() << QString();
}

void TestExpressTexts::creationDayDisplay()
{
    QFETCH(QDateTime, creation);
    QFETCH(QString, expected);
    // Passed in as the current time, so the result does not change with the clock of the machine.
    const QDateTime now(QDate(2024, 3, 9), QTime(8, 30));
    QCOMPARE(T005WxExpressTrackDataSet::CreationDateTimeDisplay(creation, now), expected);
}

// At least two decimals are written, so 1.0 becomes 1.00, but a third is kept, as in 1.234. Values
// such as 1.07 have no exact double and must still come out without stray digits.
void TestExpressTexts::versionValue_data()
{
    QTest::addColumn<double>("version");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1.0") << 1.0 << "https://a.example.com/MiniApps/App005WxExpress_Bottom?version=1.00";
    QTest::newRow("1.5") << 1.5 << "https://a.example.com/MiniApps/App005WxExpress_Bottom?version=1.50";
    QTest::newRow("1.07") << 1.07 << "https://a.example.com/MiniApps/App005WxExpress_Bottom?version=1.07";
    QTest::newRow("1.25") << 1.25 << "https://a.example.com/MiniApps/App005WxExpress_Bottom?version=1.25";
    QTest::newRow("1.234") << 1.234 << "https://a.example.com/MiniApps/App005WxExpress_Bottom?version=1.234";
}

void TestExpressTexts::versionValue()
{
    QFETCH(double, version);
    QFETCH(QString, expected);
    QCOMPARE(
        TxUrl::AddVersion(QStringLiteral("https://a.example.com/MiniApps/App005WxExpress_Bottom"), version), expected);
}

// No window system is needed, but the application object is: the company list tested above is read
// when it is made.
QTEST_GUILESS_MAIN(TestExpressTexts)
#include "test_express_texts.moc"
