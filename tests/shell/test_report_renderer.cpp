// Report templates: fields, repeated bands, conditional sections, unknown
// names, masking of secrets, the event variables, and the templates of
// Reports/ over the program's own datasets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "shell/ReportRenderer.h"
#include "support/TestSupport.h"

using namespace orvane;
using namespace orvane::reports;

namespace {

std::optional<Dataset> source(const QString& name) {
  if (name == QLatin1String("frDBCustomers"))
    return Dataset{{{{"LASTNAME", QStringLiteral("Α")}, {"CODE", QStringLiteral("K-7")}},
                    {{"LASTNAME", QStringLiteral("Παπάς & Υιοί <ΑΕ>")}, {"CODE", QStringLiteral("K-9")}}},
                   1,
                   {}};
  if (name == QLatin1String("frDBCodes"))
    return Dataset{{{{"CODE_NUMBER", 1}, {"CODE", QStringLiteral("1234")}},
                    {{"CODE_NUMBER", 2}, {"CODE", QString()}},
                    {{"CODE_NUMBER", 3}, {"CODE", QStringLiteral("9876")}}},
                   0,
                   {}};
  if (name == QLatin1String("frDBDownloading"))
    return Dataset{{{{"ACCESS_CODE", QStringLiteral("8152")}, {"STATION1_ENCRYPTION_KEY", QStringLiteral("ABCD")}}}, 0, {}};
  if (name == QLatin1String("frDBEvent")) return Dataset{};
  return std::nullopt;
}

}  // namespace

TEST(ReportRenderer, FieldsBandsUnknownNamesAndMasking) {
  const QString templ = QStringLiteral(
      "<h1>[frDBCustomers.LASTNAME] ([frDBCustomers.CODE])</h1>"
      "<!--band frDBCodes--><tr><td>[frDBCodes.CODE_NUMBER]</td><td>[frDBCodes.CODE]</td></tr><!--/band-->"
      "<p>[frDBDownloading.ACCESS_CODE] [frDBDownloading.STATION1_ENCRYPTION_KEY]</p>"
      "<p>[frDBCustomers.NOPE] [frDBMissing.X] [Event31] [Event99]</p>"
      "<!--band frDBEvent--><i>row</i><!--/band--><!--band frDBGhost-->x<!--/band-->[not a field]");
  const QMap<QString, QString> vars = eventVariables();
  EXPECT_EQ(vars.size(), 29);
  EXPECT_EQ(vars.value(QStringLiteral("Event31")), QStringLiteral("ΔΙΑΚΟΠΗ 220V"));

  const struct {
    bool show;
    QString codes, access;
  } cases[] = {
      {false, QStringLiteral("<tr><td>1</td><td>****</td></tr><tr><td>2</td><td></td></tr><tr><td>3</td><td>****</td></tr>"),
       QStringLiteral("<p>**** ****</p>")},
      {true, QStringLiteral("<tr><td>1</td><td>1234</td></tr><tr><td>2</td><td></td></tr><tr><td>3</td><td>9876</td></tr>"),
       QStringLiteral("<p>8152 ABCD</p>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.show);
    const RenderResult r = render(templ, source, vars, c.show);
    // The current customer, escaped; a customer's own CODE is not a secret.
    EXPECT_TRUE(r.html.startsWith(QStringLiteral("<h1>Παπάς &amp; Υιοί &lt;ΑΕ&gt; (K-9)</h1>"))) << r.html.toStdString();
    EXPECT_TRUE(r.html.contains(c.codes)) << r.html.toStdString();
    EXPECT_TRUE(r.html.contains(c.access));
    EXPECT_TRUE(r.html.contains(QStringLiteral("<p>  ΔΙΑΚΟΠΗ 220V </p>")));
    EXPECT_FALSE(r.html.contains(QStringLiteral("<i>row</i>")));  // an empty band prints nothing
    EXPECT_TRUE(r.html.endsWith(QStringLiteral("[not a field]")));
    EXPECT_EQ(r.unknown, (QStringList{QStringLiteral("frDBCustomers.NOPE"), QStringLiteral("frDBMissing.X"),
                                      QStringLiteral("Event99"), QStringLiteral("frDBGhost")}));
  }
}

TEST(ReportRenderer, SecretColumns) {
  const struct {
    const char* set;
    const char* column;
    bool secret;
  } cases[] = {
      {"frDBCodes", "CODE", true},           {"frDBCustomers", "CODE", false},
      {"frDBTechnician", "TECHNICIAN_CODE", true}, {"frDBDownloading", "CALLBACK_CODE", true},
      {"frDBGprs", "SIM_PASSWORD", true},    {"frDBGprs", "STATION2_ENCRYPTION_KEY", true},
      {"frDBGprs", "SIM_USER_NAME", false},  {"frDBZones", "DESCRIPTION", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isSecretColumn(QString::fromLatin1(c.set), QString::fromLatin1(c.column)), c.secret) << c.column;
}

TEST(ReportRenderer, AnIfSectionPrintsOnlyWhenEveryFieldItNamesHoldsAValue) {
  const DatasetSource one = [](const QString& name) -> std::optional<Dataset> {
    if (name == QLatin1String("frDBCustomers"))
      return Dataset{{{{"ADDRESS", QStringLiteral("Ερμού 10")}, {"TOWN", QStringLiteral(" ")}, {"PORT", 5000},
                       {"ACTIVE", true}, {"PAUSED", false}}},
                     0,
                     {"ADDRESS", "TOWN", "PORT", "ACTIVE", "PAUSED", "ZIPCODE"}};
    if (name == QLatin1String("frDBZones"))
      return Dataset{{{{"DESCRIPTION", QStringLiteral("Είσοδος")}}, {{"DESCRIPTION", QString()}}}, 0, {}};
    return std::nullopt;
  };
  const struct {
    const char* templ;
    const char* html;
    QStringList unknown;
  } cases[] = {
      {"<!--if frDBCustomers.ADDRESS-->A<!--/if-->", "A", {}},
      {"<!--if frDBCustomers.ADDRESS frDBCustomers.PORT frDBCustomers.ACTIVE-->[frDBCustomers.PORT]<!--/if-->", "5000", {}},
      // A blank text, a false box and a published field without a value.
      {"<!--if frDBCustomers.ADDRESS frDBCustomers.TOWN-->, <!--/if-->", "", {}},
      {"x<!--if frDBCustomers.PAUSED-->P<!--/if-->y", "xy", {}},
      {"<!--if frDBCustomers.ZIPCODE-->Z<!--/if-->", "", {}},
      // Inside a band each row decides for itself.
      {"<!--band frDBZones-->(<!--if frDBZones.DESCRIPTION-->[frDBZones.DESCRIPTION]<!--/if-->)<!--/band-->",
       "(Είσοδος)()", {}},
      // Names nothing publishes keep the section out and are listed.
      {"<!--if frDBCustomers.CITY-->C<!--/if--><!--if frDBGhost.X-->G<!--/if-->", "",
       {"frDBCustomers.CITY", "frDBGhost.X"}},
      // The template's own comments print and fill nothing, markers named in them included.
      {"<!-- [frDBCustomers.CITY], an <if> section --><!--\n x -->[frDBCustomers.ADDRESS]", "Ερμού 10", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    const RenderResult r = render(QString::fromUtf8(c.templ), one, {}, true);
    EXPECT_EQ(r.html, QString::fromUtf8(c.html));
    EXPECT_EQ(r.unknown, c.unknown);
  }
}

TEST(ReportRenderer, ACommentNeverMakesOrJoinsAField) {
  const DatasetSource one = [](const QString& name) -> std::optional<Dataset> {
    if (name == QLatin1String("frDBCustomers"))
      return Dataset{{{{"ADDRESS", QStringLiteral("Ερμού 10")}}}, 0, {"ADDRESS"}};
    if (name == QLatin1String("frDBZones"))
      return Dataset{{{{"DESCRIPTION", QStringLiteral("Είσοδος")}}, {{"DESCRIPTION", QStringLiteral("Κουζίνα")}}}, 0, {}};
    return std::nullopt;
  };
  const QMap<QString, QString> variables{{QStringLiteral("Event31"), QStringLiteral("ΔΙΑΚΟΠΗ 220V")}};
  const struct {
    const char* templ;
    const char* html;
    QStringList unknown;
  } cases[] = {
      // Beside a field a comment leaves the field as it is.
      {"<!--a-->[frDBCustomers.ADDRESS]<!-- b -->", "Ερμού 10", {}},
      // Inside the brackets it splits what would be a field: the text prints as written.
      {"[frDBCustomers.ADD<!--x-->RESS]", "[frDBCustomers.ADDRESS]", {}},
      {"[frDBCust<!--x-->omers.ADDRESS]", "[frDBCustomers.ADDRESS]", {}},
      {"[<!--x-->frDBCustomers.ADDRESS]", "[frDBCustomers.ADDRESS]", {}},
      {"[frDBCustomers.ADDRESS<!--\n-->]", "[frDBCustomers.ADDRESS]", {}},
      {"[Event<!--x-->31]", "[Event31]", {}},
      {"<!--band frDBZones-->([frDBZones.DESCR<!--x-->IPTION])<!--/band-->",
       "([frDBZones.DESCRIPTION])([frDBZones.DESCRIPTION])", {}},
      // In an if marker it ends the comment there, as HTML reads it: no
      // marker, and the close after it closes nothing.
      {"<!--if frDBCustomers.ADD<!--x-->RESS-->A<!--/if-->", "RESS-->A", {"<!--/if-->"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    const RenderResult r = render(QString::fromUtf8(c.templ), one, variables, true);
    EXPECT_EQ(r.html, QString::fromUtf8(c.html));
    EXPECT_EQ(r.unknown, c.unknown);
  }
}

// A comment is a marker only when all of it is one; any other note does
// nothing, whatever word it begins with. A field is what one pair of
// brackets holds as written: no marker or note inside them makes one.
TEST(ReportRenderer, ANoteNeverActsAndAFieldIsWhatItsBracketsHold) {
  const DatasetSource one = [](const QString& name) -> std::optional<Dataset> {
    if (name == QLatin1String("frDBCustomers"))
      return Dataset{{{{"ADDRESS", QStringLiteral("Ερμού 10")}, {"TOWN", QString()}}}, 0, {}};
    if (name == QLatin1String("frDBZones"))
      return Dataset{{{{"DESCRIPTION", QStringLiteral("Είσοδος")}}, {{"DESCRIPTION", QStringLiteral("Κουζίνα")}}}, 0, {}};
    return std::nullopt;
  };
  const QMap<QString, QString> variables{{QStringLiteral("Event31"), QStringLiteral("ΔΙΑΚΟΠΗ 220V")}};
  const struct {
    const char* templ;
    const char* html;
    QStringList unknown;
  } cases[] = {
      // Notes that begin with a marker's word.
      {"<!-- if the customer has no town, the line is left out -->A[frDBCustomers.ADDRESS]B<!--/if-->C", "AΕρμού 10BC",
       {"<!--/if-->"}},
      {"<!--if you edit this, keep the codes masked-->[frDBCustomers.ADDRESS]", "Ερμού 10", {}},
      {"<!-- if frDBCustomers.TOWN is empty the line stays -->shown", "shown", {}},
      {"<!-- band of zones below -->x<!--band frDBZones-->[frDBZones.DESCRIPTION];<!--/band-->", "xΕίσοδος;Κουζίνα;", {}},
      {"<!--band: one row per zone-->x<!--/band-->y", "xy", {"<!--/band-->"}},
      {"<!-- /if ends a section -->x<!-- /band, likewise -->", "x", {}},
      {"<!--if frDBCustomers.ADDRESS-->a<!-- if there is none, b -->c<!--/if-->", "ac", {}},
      {"<!--if frDBCustomers.ADDRESS frDBCustomers.TOWN or else-->a<!--/if-->", "a", {"<!--/if-->"}},
      // Markers with blanks are still markers.
      {"<!-- if frDBCustomers.TOWN -->t<!-- /if -->.", ".", {}},
      // A section inside a field's brackets never joins its halves into a field.
      {"[frDBCustomers.<!--if frDBCustomers.ADDRESS-->ADD<!--/if-->RESS]", "[frDBCustomers.ADDRESS]", {}},
      {"[frDBCustomers.ADD<!--if frDBCustomers.TOWN-->X<!--/if-->RESS]", "[frDBCustomers.ADDRESS]", {}},
      {"[Event<!--if frDBCustomers.ADDRESS-->31<!--/if-->]", "[Event31]", {}},
      {"<!--band frDBZones-->[frDBZones.<!--if frDBZones.DESCRIPTION-->DESCRIPTION<!--/if-->]<!--/band-->",
       "[frDBZones.DESCRIPTION][frDBZones.DESCRIPTION]", {}},
      // Markers without their other half do nothing and are listed.
      {"<!--if frDBCustomers.TOWN-->x[frDBCustomers.ADDRESS]", "xΕρμού 10", {"<!--if frDBCustomers.TOWN-->"}},
      {"<!--if frDBCustomers.ADDRESS-->a<!--/band-->b<!--/if-->", "ab", {"<!--/band-->"}},
      // Sections and bands hold each other.
      {"<!--if frDBCustomers.ADDRESS--><!--band frDBZones-->[frDBZones.DESCRIPTION] <!--/band--><!--/if-->",
       "Είσοδος Κουζίνα ", {}},
      {"<!--if frDBCustomers.ADDRESS-->a<!--if frDBCustomers.TOWN-->b<!--/if-->c<!--/if-->", "ac", {}},
      // Comments as HTML reads them: empty ones, and one left open to the end.
      {"<!---->[frDBCustomers.ADDRESS]<!-->|<!--->", "Ερμού 10|", {}},
      {"x<!-- [frDBCustomers.ADDRESS]", "x", {}},
      // The text on the two sides of a note never opens a comment that would hide what follows.
      {"<<!---->!--[frDBCustomers.ADDRESS]<!--x-->-->", "&lt;!--Ερμού 10-->", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    const RenderResult r = render(QString::fromUtf8(c.templ), one, variables, true);
    EXPECT_EQ(r.html, QString::fromUtf8(c.html));
    EXPECT_EQ(r.unknown, c.unknown);
  }
  // Sections nested past any template's need act no more; the rest stand.
  const QString open = QStringLiteral("<!--if frDBCustomers.ADDRESS-->("), close = QStringLiteral(")<!--/if-->");
  const RenderResult deep = render(open.repeated(100000) + close.repeated(100000), one, variables, true);
  EXPECT_EQ(deep.html, QStringLiteral("(").repeated(100000) + QStringLiteral(")").repeated(100000));
  EXPECT_EQ(deep.unknown, (QStringList{QStringLiteral("<!--if frDBCustomers.ADDRESS-->")}));
}

namespace {

// A fresh program home: the databases as the build makes them, open in the
// data module, with one customer.
struct ProgramData {
  test::TempHome home;
  TDataModule1 dm;
  qint64 customer = -1;
  ProgramData() {
    QString error;
    EXPECT_TRUE(createDatabases(home.file(QStringLiteral("Databases")), &error)) << error.toStdString();
    EXPECT_TRUE(dm.DataModuleCreate());
    const CustomerResult created = InsertNewCustomer(dm.ostrale(), QStringLiteral("1/1/2026"));
    EXPECT_TRUE(created.ok);
    customer = created.custId;
    EXPECT_TRUE(dm.moveToCustomer(customer));
  }
  ~ProgramData() { dm.DataModuleDestroy(); }
  DatasetSource source() {
    return [this](const QString& name) { return dataModuleDataset(dm, name); };
  }
};

QString templateText(const QString& name) {
  QFile f(QStringLiteral(ORVANE_BIN_DIR "/Reports/") + name);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

// Every field a template names, in a place or in an if section, is a field
// the program publishes under that dataset name; every variable is one of
// the event texts.
TEST(ReportTemplates, EveryFieldIsOneTheProgramPublishes) {
  ProgramData data;
  const QStringList names = QDir(QStringLiteral(ORVANE_BIN_DIR "/Reports")).entryList({QStringLiteral("*.html")}, QDir::Files);
  ASSERT_TRUE(names.contains(QStringLiteral("Customer.html")) && names.contains(QStringLiteral("Events.html")))
      << names.join(QLatin1Char(' ')).toStdString();
  static const QRegularExpression field(QStringLiteral(R"(\b([A-Za-z_]\w*)\.([A-Za-z_]\w*)\b)"));
  static const QRegularExpression places(QStringLiteral(R"(\[([^\]]+)\]|<!--\s*(?:if|band)\s+([^>]*?)\s*-->)"));
  static const QRegularExpression comment(QStringLiteral(R"(<!--(?!\s*/?\s*(?:band|if)\b).*?-->)"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const QMap<QString, QString> variables = eventVariables();
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString templ = templateText(name);
    int checked = 0;
    auto it = places.globalMatch(QString(templ).remove(comment));  // a comment prints nothing
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      const QString named = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
      for (const QString& token : named.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ++checked;
        const QRegularExpressionMatch f = field.match(token);
        if (!f.hasMatch() || f.capturedLength() != token.size()) {  // a variable, or a band's dataset
          EXPECT_TRUE(variables.contains(token) || dataModuleDataset(data.dm, token)) << token.toStdString();
          continue;
        }
        const std::optional<Dataset> ds = dataModuleDataset(data.dm, f.captured(1));
        ASSERT_TRUE(ds) << "no dataset " << f.captured(1).toStdString();
        EXPECT_TRUE(ds->fields.contains(f.captured(2))) << token.toStdString();
      }
    }
    EXPECT_GT(checked, 0);
    // And the renderer, over the same datasets, finds nothing it lacks.
    EXPECT_EQ(render(templ, data.source(), variables, false).unknown, QStringList());
  }
}

TEST(ReportTemplates, AddressesPrintWhatTheCustomerHolds) {
  const struct {
    const char* address;
    const char* town;
    QStringList ip;  // IP3 .. IP0
    const char* port;
    const char* eventsLine;  // the address line of the event list
    const char* customerIp;  // the IP cell of the customer report
    const char* host = "";   // DYNDNS
    const char* customerHost = "<td>Διεύθυνση δικτύου:</td><td></td>";  // its cell
  } cases[] = {
      {"Ερμού 10", "Πάτρα", {}, "", "Διεύθυνση: Ερμού 10, Πάτρα</p>", "<td>Διεύθυνση IP:</td><td></td>"},
      {"", "Πάτρα", {"", "", "", ""}, "5000", "Διεύθυνση: Πάτρα</p>", "<td>Διεύθυνση IP:</td><td></td>"},
      {"Ερμού 10", "", {"192", "168", "", "20"}, "5000", "Διεύθυνση: Ερμού 10</p>", "<td>Διεύθυνση IP:</td><td></td>"},
      {"", "", {"192", "168", "1", "20"}, "", "Διεύθυνση: </p>", "<td>Διεύθυνση IP:</td><td>192.168.1.20</td>"},
      {"", "", {"10", "0", "0", "5"}, "9000", "Διεύθυνση: </p>", "<td>Διεύθυνση IP:</td><td>10.0.0.5 : 9000</td>"},
      {"", "", {}, "5000", "Διεύθυνση: </p>", "<td>Διεύθυνση IP:</td><td></td>", "panel.example.com",
       "<td>Διεύθυνση δικτύου:</td><td>panel.example.com : 5000</td>"},
      {"", "", {}, "", "Διεύθυνση: </p>", "<td>Διεύθυνση IP:</td><td></td>", "panel.example.com",
       "<td>Διεύθυνση δικτύου:</td><td>panel.example.com</td>"},
  };
  ProgramData data;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.customerIp);
    QVariantMap values{{QStringLiteral("ADDRESS"), QString::fromUtf8(c.address)},
                       {QStringLiteral("TOWN"), QString::fromUtf8(c.town)},
                       {QStringLiteral("PORT"), QString::fromLatin1(c.port)},
                       {QStringLiteral("DYNDNS"), QString::fromLatin1(c.host)}};
    const QStringList octets = {QStringLiteral("IP3"), QStringLiteral("IP2"), QStringLiteral("IP1"), QStringLiteral("IP0")};
    for (int i = 0; i < octets.size(); ++i) values.insert(octets[i], i < c.ip.size() ? c.ip[i] : QString());
    ASSERT_TRUE(data.dm.editRow(QStringLiteral("Customers"), data.customer, values));
    const QString events = render(templateText(QStringLiteral("Events.html")), data.source(), eventVariables(), false).html;
    EXPECT_TRUE(events.contains(QString::fromUtf8(c.eventsLine))) << events.toStdString();
    const QString customer = render(templateText(QStringLiteral("Customer.html")), data.source(), eventVariables(), false).html;
    EXPECT_TRUE(customer.contains(QString::fromUtf8(c.customerIp))) << customer.toStdString();
    EXPECT_TRUE(customer.contains(QString::fromUtf8(c.customerHost))) << customer.toStdString();
  }
}
