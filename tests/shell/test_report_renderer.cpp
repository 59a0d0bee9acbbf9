// Report templates: fields, repeated bands, unknown names, masking of
// secrets, and the event variables.
#include <gtest/gtest.h>

#include "shell/ReportRenderer.h"

using namespace orvane;
using namespace orvane::reports;

namespace {

std::optional<Dataset> source(const QString& name) {
  if (name == QLatin1String("frDBCustomers"))
    return Dataset{{{{"LASTNAME", QStringLiteral("Α")}, {"CODE", QStringLiteral("K-7")}},
                    {{"LASTNAME", QStringLiteral("Παπάς & Υιοί <ΑΕ>")}, {"CODE", QStringLiteral("K-9")}}},
                   1};
  if (name == QLatin1String("frDBCodes"))
    return Dataset{{{{"CODE_NUMBER", 1}, {"CODE", QStringLiteral("1234")}},
                    {{"CODE_NUMBER", 2}, {"CODE", QString()}},
                    {{"CODE_NUMBER", 3}, {"CODE", QStringLiteral("9876")}}},
                   0};
  if (name == QLatin1String("frDBDownloading"))
    return Dataset{{{{"ACCESS_CODE", QStringLiteral("8152")}, {"STATION1_ENCRYPTION_KEY", QStringLiteral("ABCD")}}}, 0};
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
