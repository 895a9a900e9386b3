/*
 * Builds the HTML of the dashboard pages as strings: a bar chart of monthly profit, a doughnut of
 * the share holders' capital, a bar chart of deals per month, their no-data pages, and a scrolling
 * list of due payments. The chart pages share one head and a script tag that loads
 * Chart.bundle.min.js from one folder up. Stored or typed text goes through HtmlText or
 * ScriptString before it is placed in markup or script, and amounts are written by Money's own
 * formatters. Nothing is read or kept between calls, so each call returns a whole page.
 */
#include "reports/ChartPages.h"

#include <QLocale>
#include <algorithm>

#include "common/DateFormats.h"
#include "reports/InstallmentsDue.h"

namespace vantora {
namespace {

// Indexed by month number minus one, in MonthLabel and MonthlyDealsPage.
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The X-UA-Compatible meta asks an embedded Internet Explorer engine for its newest document mode.
const char* const kHead = "<html><head><meta http-equiv='X-UA-Compatible' content='IE=edge' />";
// Relative to the page's own folder, so a page in Charts loads the library installed in the folder
// above it.
const char* const kLibrary = "<script src='../Chart.bundle.min.js'></script>";
// Fills the whole view with the canvas.
const char* const kFullPage =
    "html,body{width:100%;height:100%;margin:0;padding:0;overflow:hidden;background:#f5f5f5;}"
    "#chartContainer{width:100%;height:100%;margin:0;padding:0;}";

// Turns the file's own char literals into QString, reading them as Latin-1.
QString L(const char* text) {
    return QString::fromLatin1(text);
}

// Typed text inside HTML markup: the markup characters escaped, anything beyond ASCII as a
// character reference.
QString HtmlText(const QString& text) {
    QString out;
    // Walks code points rather than UTF-16 units, so a character beyond the basic plane becomes
    // one reference: U+1F600 gives "&#128512;", not two surrogate halves.
    const QList<uint> codes = text.toUcs4();
    for (const uint c : codes) {
        switch (c) {
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '"':
                out += QStringLiteral("&quot;");
                break;
            case '\'':
                out += QStringLiteral("&#39;");
                break;
            default:
                // Control characters and everything from DEL up are written as decimal references,
                // so "é" (233) becomes "&#233;".
                if (c < 0x20 || c >= 0x7f)
                    out += QStringLiteral("&#%1;").arg(c);
                else
                    out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

// Typed text as a double-quoted script string: a double quote is written as backslash + double
// quote; backslashes, the characters that could close the script, control characters and
// anything beyond ASCII as escapes.
QString ScriptString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '"')
            out += QStringLiteral("\\\"");
        else if (u == '\\')
            out += QStringLiteral("\\\\");
        else if (u < 0x20 || u >= 0x7f || u == '<' || u == '>' || u == '&' || u == '\'')
            out += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString Joined(const QStringList& items) {
    return items.join(QLatin1Char(','));
}

// The label and colour are this file's literals and go in unescaped inside single quotes. The
// values are numbers that are already formatted.
QString ProfitDataset(const char* label, const char* colour, const QStringList& values) {
    return QStringLiteral(
               "{label: '%1',data: [%2],backgroundColor: '%3',borderColor: '#ffffff',borderWidth: "
               "1,"
               "borderRadius: 5,barPercentage: 0.7,categoryPercentage: 0.8}")
        .arg(L(label), Joined(values), L(colour));
}

}  // namespace

QString MonthLabel(const QString& monthKey) {
    // Only the last two characters of the key are read, and the first of them must be a digit:
    // "2025-03" gives "Mar". Anything that is not 01 to 12 is shown as those two characters, so
    // "+3" is not taken as March.
    const QString last = monthKey.right(2);
    bool ok = false;
    const int month = last.toInt(&ok);
    if (ok && last.size() == 2 && last[0].isDigit() && month >= 1 && month <= 12)
        return L(kMonthNames[month - 1]);
    return last;
}

QString MonthlyProfitPage(const std::vector<ProfitMonth>& months) {
    QStringList labels, profit, expenses, net;
    // Each month adds one label and three values at the same position in their lists. Net is gross
    // profit minus expenses, so 500 and 700 give a net 200 below zero.
    for (const ProfitMonth& m : months) {
        labels << ScriptString(MonthLabel(m.key));
        profit << m.grossProfit.FormatNoGroup0();
        expenses << m.expenses.FormatNoGroup0();
        net << (m.grossProfit - m.expenses).FormatNoGroup0();
    }
    // The labels and the three datasets go into one Chart.js configuration inside the script, in
    // the order Gross Profit, Expenses, Net Profit.
    return L(kHead) + QStringLiteral("<style>") + L(kFullPage) +
           QStringLiteral("#myChart{width:100%!important;height:100%!important;}</style>") +
           L(kLibrary) +
           QStringLiteral(
               "</head><body><div id='chartContainer'>"
               "<canvas id='myChart' style='width:100%;height:100%;'></canvas></div>"
               "<script>var ctx = document.getElementById('myChart').getContext('2d');"
               "new Chart(ctx, {type: 'bar',data: {labels: [") +
           Joined(labels) + QStringLiteral("],datasets: [") +
           ProfitDataset("Gross Profit", "#5470c6", profit) + QLatin1Char(',') +
           ProfitDataset("Expenses", "#ee6666", expenses) + QLatin1Char(',') +
           ProfitDataset("Net Profit", "#3ba272", net) +
           QStringLiteral(
               "]},options: {responsive: true,maintainAspectRatio: false,plugins: {"
               "legend: {display: true,position: 'top',labels: {font: {size: 12,weight: 'bold'}}},"
               "tooltip: {callbacks: {label: function(context) {"
               "return context.dataset.label + ': ' + context.raw;}}}},"
               "scales: {x: {ticks: {autoSkip: false, maxRotation: 45, minRotation: 45, font: "
               "{size: 11}},"
               "grid: {display: false}},"
               "y: {beginAtZero: true,ticks: {callback: function(value) {return value;}},"
               "grid: {color: '#ddd', lineType: 'dashed'}}}}});</script></body></html>");
}

QString MonthlyProfitNoDataPage(int year) {
    QString page =
        L(kHead) +
        QStringLiteral(
            "<style>html,body{margin:0;padding:0;width:100%;height:100%;background:#f5f5f5;"
            "font-family:Segoe UI,Arial;}"
            ".main{height:100%;display:flex;align-items:center;justify-content:center;}"
            ".box{width:420px;padding:30px;border-radius:12px;background:#f5f5f5;"
            "box-shadow:0 0 15px rgba(0,0,0,.15);text-align:center;}"
            ".title{font-size:26px;font-weight:bold;color:#ccc;margin-bottom:15px;}"
            ".msg{font-size:16px;color:#ccc;margin-bottom:8px;}"
            ".yr{font-size:18px;color:#ccc;font-weight:bold;}</style></head><body>"
            "<div class='main'><div class='box'><div class='title'>No Profit Data Available</div>"
            "<div class='msg'>No transactions were found for the selected period.</div>");
    // A year of 0 or less is the all-years view and gets no year line.
    if (year > 0) page += QStringLiteral("<div class='yr'>Year : %1</div>").arg(year);
    return page + QStringLiteral("</div></div></body></html>");
}

QString CapitalPage(const std::vector<CapitalSlice>& slices) {
    QStringList labels, values;
    for (const CapitalSlice& s : slices) {
        labels << ScriptString(s.name);
        // The values go into the script unquoted, as numbers. The tooltip sums them and rounds
        // each share, so 300 and 100 show 75% and 25%.
        values << s.capital.FormatFixed2();
    }
    return L(kHead) + QStringLiteral("<style>") + L(kFullPage) +
           QStringLiteral("#myChart{width:90%!important;height:90%!important;}</style>") +
           L(kLibrary) +
           QStringLiteral(
               "</head><body><div id='chartContainer'><canvas id='myChart'></canvas></div>"
               "<script>var ctx=document.getElementById('myChart').getContext('2d');"
               "new Chart(ctx,{type:'doughnut',data:{labels:[") +
           Joined(labels) + QStringLiteral("],datasets:[{data:[") + Joined(values) +
           QStringLiteral(
               "],backgroundColor:['#5470c6','#fac858','#ee6666','#73c0de',"
               "'#3ba272','#fc8452','#9a60b4','#ea7ccc'],borderColor:'#ffffff',borderWidth:2}]},"
               "options:{responsive:true,maintainAspectRatio:false,"
               "legend:{display:true,position:'left',labels:{fontSize:11,fontColor:'#333',boxWidth:"
               "20,padding:10}},"
               "tooltips:{enabled:true,callbacks:{label:function(tooltipItem,data){"
               "var label=data.labels[tooltipItem.index]||'';"
               "var value=data.datasets[tooltipItem.datasetIndex].data[tooltipItem.index];"
               "var total=data.datasets[tooltipItem.datasetIndex].data.reduce(function(a,b){return "
               "a+b;},0);"
               "var pct=total?Math.round(value*100/total):0;"
               "return label+': '+value+' ('+pct+'%)';}}},"
               "cutoutPercentage:65,animation:{animateScale:true,animateRotate:true}}});"
               "</script></body></html>");
}

namespace {

// The shared frame of the capital and deals no-data pages. lines is placed as given, so callers
// pass ready markup.
QString NoDataPage(const QString& lines) {
    return L(kHead) +
           QStringLiteral(
               "<style>html,body{width:100%;height:100%;margin:0;padding:0;overflow:hidden;"
               "background:#f5f5f5;}"
               "#chartContainer{width:100%;height:100%;margin:0;padding:0;display:flex;align-items:"
               "center;"
               "justify-content:center;}"
               ".message-box{text-align:center;font-family:Arial,sans-serif;color:#999;}"
               ".message-box h2{font-size:18px;color:#ccc;margin-bottom:10px;}"
               ".message-box p{font-size:14px;color:#bbb;}</style></head><body>"
               "<div id='chartContainer'><div class='message-box'><h2>?? No Data Available</h2>") +
           lines + QStringLiteral("</div></div></body></html>");
}

}  // namespace

QString CapitalNoDataPage() {
    return NoDataPage(QStringLiteral("<p>No Share holders data found</p>"));
}

// Always twelve bars, January to December, with empty months at zero. The last literal holds the
// only %1, so .arg fills the year into the chart title.
QString MonthlyDealsPage(int year, const std::array<qint64, 12>& counts) {
    QStringList labels, values;
    for (int m = 0; m < 12; ++m) {
        labels << ScriptString(L(kMonthNames[m]));
        values << QString::number(counts[static_cast<size_t>(m)]);
    }
    return L(kHead) + L(kLibrary) +
           QStringLiteral(
               "<style>html,body{margin:0;padding:0;width:100%;height:100%;overflow:hidden;"
               "background:#F5F7FA;}"
               "#myChart{width:100%!important;height:100%!important;}</style></head><body>"
               "<canvas id='myChart'></canvas><script>var "
               "ctx=document.getElementById('myChart').getContext('2d');"
               "new Chart(ctx,{type:'bar',data:{labels:[") +
           Joined(labels) + QStringLiteral("],datasets:[{label:'Deals',data:[") + Joined(values) +
           QStringLiteral(
               "],backgroundColor:'rgba(13,153,127,0.75)',borderColor:'rgba(13,153,127,1)',"
               "borderWidth:1}]},"
               "options:{responsive:true,maintainAspectRatio:false,"
               "title:{display:true,text:'Monthly Deals - %1',fontSize:18},legend:{display:false},"
               "scales:{yAxes:[{ticks:{beginAtZero:true,precision:0}}],xAxes:[{gridLines:{display:"
               "false}}]}}});"
               "</script></body></html>")
               .arg(year);
}

QString MonthlyDealsNoDataPage(int year) {
    return NoDataPage(
        QStringLiteral("<p>%1</p><p>No Deals data found for the selected year</p>").arg(year));
}

// Lists the first min(rows.size(), maxItems) rows in an upward-scrolling marquee. When listed, or
// rows.size() if listed is not given, exceeds the number shown, a line says how many more there
// are. Example: 40 rows, maxItems 25 and no listed give 25 items and "... and 15 more".
QString DuePaymentsPage(const std::vector<DueRow>& rows, size_t maxItems,
                        std::optional<qint64> listed) {
    QString page = QStringLiteral(
        "<html><head><meta http-equiv='X-UA-Compatible' content='IE=edge'><style>"
        "body{margin:0;padding:0;background:#102A43;font-family:Segoe "
        "UI,Arial;color:white;overflow:hidden;}"
        ".title{background:#0D997F;color:white;padding:8px;font-size:18px;font-weight:bold;text-"
        "align:center;}"
        ".news{height:520px;font-size:16px;padding:8px;}"
        ".item{padding:8px;border-bottom:1px solid #2E4A62;}"
        ".name{color:#FFD54F;font-weight:bold;}"
        ".amt{color:#FF8080;font-weight:bold;float:right;}"
        ".contact{color:#B0BEC5;font-size:13px;}</style></head><body>"
        "<div class='title'>Due Payments</div>"
        "<marquee direction='up' scrollamount='2' behavior='scroll' class='news'>");
    const size_t shown = std::min(rows.size(), maxItems);
    for (size_t i = 0; i < shown; ++i) {
        const DueRow& row = rows[i];
        page += QStringLiteral("<div class='item'><span class='name'>") + HtmlText(row.name) +
                QStringLiteral("</span><span class='amt'>Rs. ") + row.outstanding.FormatWhole() +
                QStringLiteral("</span><br><span class='contact'>") + HtmlText(row.contact) +
                QStringLiteral("</span><br>");
        // An invalid date and a date in 1899 or earlier are both shown as "Never".
        page += row.lastRecovery.isValid() && row.lastRecovery.year() > 1899
                    ? QStringLiteral("Last Recovery : ") + FormatDate(row.lastRecovery) +
                          QStringLiteral("<br>")
                    : QStringLiteral("Last Recovery : Never<br>");
        page += QStringLiteral("Due Months : %1</div>").arg(row.monthsDue);
    }
    // A listed count also covers rows that were never passed in. A head of 20 rows with 1250
    // listed gives "... and 1,230 more", because the English locale groups thousands with commas.
    const qint64 more =
        listed.value_or(static_cast<qint64>(rows.size())) - static_cast<qint64>(shown);
    // When listed is below the number shown, the difference is negative and no line is added.
    if (more > 0)
        page += QStringLiteral("<div class='item'>... and %1 more: Reports, Installment Due</div>")
                    .arg(QLocale(QLocale::English).toString(more));
    return page + QStringLiteral("</marquee></body></html>");
}

}  // namespace vantora
