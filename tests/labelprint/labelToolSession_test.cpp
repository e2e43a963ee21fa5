/*
 * Starts the label tool in an environment the test controls and looks at its exit code and both
 * output streams. One helper writes the list, begins with the inherited variables, adds the fixed
 * ones and applies the test's own last, so these can override the others. One test varies the
 * locale, the other takes the runtime folder away and watches the temporary folder for leftovers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "tests/support/labelToolRun.h"

// mailora-labels as cron, sudo or a container start it: no session (XDG_RUNTIME_DIR unset), any
// locale. Its result line follows the locale, and Qt's runtime-folder warning never shows.

namespace mailora::testing {
namespace {

struct Session {
    int exitCode;
    QString out, err;
};

// The tool on a two-recipient list with the given variables set (an empty value: unset).
Session printWith(const QTemporaryDir& dir, const QList<QPair<QString, QString>>& variables) {
    writeTestFile(dir.path(), QStringLiteral("list.tsv"),
                  QStringLiteral("홍길동\t과장\t03172\t서울특별시 종로구 세종대로 1\t\t\n"
                                 "김철수\t\t03172\t서울특별시 종로구 세종대로 2\t\t\n")
                      .toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAILORA_CONFIG_DIR"), dir.filePath(QStringLiteral("config")));
    // The offscreen platform lets Qt start where there is no display, as on a build machine.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const auto& [name, value] : variables) {
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(MAILORA_LABELS_EXECUTABLE),
                  {QStringLiteral("-o"), QStringLiteral("out.pdf"), QStringLiteral("list.tsv")});
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(LabelToolSession, TheResultLineFollowsTheLocale) {
    struct Case {
        QList<QPair<QString, QString>> variables;
        const char* line;
    };
    // The cases follow the order of precedence LC_ALL, LC_MESSAGES, LANG. Higher variables are
    // removed where a lower one should decide, since a value inherited from the tester's shell
    // would win otherwise. Each expected line stops before the format's name, so only its
    // beginning is compared.
    const Case cases[] = {
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "C.UTF-8"}},
         "out.pdf: page 1 of 1, 2 labels in format "},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ko_KR.UTF-8"}},
         "out.pdf: 전체 1쪽 중 1쪽, 라벨 2장, 형식 "},
        {{{"LC_ALL", "ko_KR.UTF-8"}, {"LANG", "C.UTF-8"}},
         "out.pdf: 전체 1쪽 중 1쪽, 라벨 2장, 형식 "},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "C"}, {"LANG", "ko_KR.UTF-8"}},
         "out.pdf: page 1 of 1, 2 labels in format "},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const Session s = printWith(dir, c.variables);
        SCOPED_TRACE(c.line);
        ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
        EXPECT_TRUE(s.out.startsWith(QString::fromUtf8(c.line))) << s.out.toStdString();
    }
}

TEST(LabelToolSession, NoSessionMeansNoRuntimeWarningAndNothingLeftBehind) {
    QTemporaryDir dir;
    // Without XDG_RUNTIME_DIR Qt falls back to a folder under the temporary directory. Pointing
    // TMPDIR at an empty folder makes whatever stays behind visible.
    QTemporaryDir tmp;
    const Session s = printWith(dir, {{QStringLiteral("XDG_RUNTIME_DIR"), QString()},
                                      {QStringLiteral("TMPDIR"), tmp.path()}});
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
    EXPECT_FALSE(s.err.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << s.err.toStdString();
    // Hidden entries are asked for as well, or a leftover whose name starts with a dot would go
    // unnoticed.
    EXPECT_TRUE(QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

}  // namespace
}  // namespace mailora::testing
