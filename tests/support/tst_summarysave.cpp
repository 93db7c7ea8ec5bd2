// Saving the settings summary when the file system refuses: each failure runs in a child
// process that meets it for real (a file-size limit, a folder it may not write), and the
// parent looks at what is left on disk and at the reason given.

#include "support/SummaryForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Failure { None,
                     FileSizeLimit,
                     ReadOnlyFolder };

struct Outcome {
    bool saved = false;
    QString error;
};

// A child that may not write into folders it does not own: root writes everywhere, so a
// root child becomes nobody.
bool dropToNobody()
{
    if (geteuid() != 0)
        return true;
    return setgid(65534) == 0 && setuid(65534) == 0;
}

// Saves in a child under the failure and hands back what saveText said.
Outcome saveInChild(Failure failure, const QString& path, const QString& text)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {false, QStringLiteral("<no pipe>")};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        bool ready = true;
        if (failure == Failure::FileSizeLimit) {
            // The limit makes write() fail with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100, 100};
            ready = setrlimit(RLIMIT_FSIZE, &limit) == 0;
        } else if (failure == Failure::ReadOnlyFolder) {
            ready = dropToNobody();
        }
        QString error = QStringLiteral("<child not ready>");
        const bool saved = ready && TSummaryForm::saveText(path, text, error);
        const QByteArray answer = QByteArray(saved ? "1" : "0") + error.toUtf8();
        const ssize_t written = write(channel[1], answer.constData(), size_t(answer.size()));
        _exit(written == answer.size() ? 0 : 1);
    }
    close(channel[1]);
    QByteArray answer;
    char buffer[512];
    ssize_t n;
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.isEmpty())
        return {false, QStringLiteral("<child failed>")};
    return {answer.startsWith('1'), QString::fromUtf8(answer.mid(1))};
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestSummarySave : public QObject {
    Q_OBJECT

private slots:
    void failures_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("reason");

        QTest::newRow("file-size limit, new file") << int(Failure::FileSizeLimit) << false << EFBIG;
        QTest::newRow("file-size limit over an existing file") << int(Failure::FileSizeLimit) << true << EFBIG;
        QTest::newRow("read-only folder, new file") << int(Failure::ReadOnlyFolder) << false << EACCES;
        QTest::newRow("read-only folder over an existing file") << int(Failure::ReadOnlyFolder) << true << EACCES;
    }

    // A failed save leaves an existing file byte for byte as it was, no new file and no
    // temporary beside it, and says the system's reason.
    void failures()
    {
        QFETCH(int, failure);
        QFETCH(bool, existing);
        QFETCH(int, reason);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("KPX-360 settings.txt"));
        const QByteArray before = QByteArray("Base Address: 300\n").repeated(250);
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(before), before.size());
            // Writable by everyone: only the folder refuses.
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
        }
        if (Failure(failure) == Failure::ReadOnlyFolder)
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));

        const QString text = QStringLiteral("Interrupt Enabling: jumper on INP \u2014 \u00e9\n").repeated(120);
        const Outcome outcome = saveInChild(Failure(failure), path, text);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!outcome.saved);
        QVERIFY2(outcome.error.contains(QString::fromLocal8Bit(std::strerror(reason))), qPrintable(outcome.error));
        if (existing)
            QCOMPARE(readAll(path), before);
        else
            QVERIFY(!QFile::exists(path));
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, existing ? QStringList{QStringLiteral("KPX-360 settings.txt")} : QStringList{});
    }

    // The same save without a failure replaces the file whole.
    void replaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("summary.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4500, 'x'));
        old.close();
        const Outcome outcome = saveInChild(Failure::None, path, QStringLiteral("IRQ Level: None \u2014 all jumpers open\n"));
        QVERIFY2(outcome.saved, qPrintable(outcome.error));
        QCOMPARE(readAll(path), QStringLiteral("IRQ Level: None \u2014 all jumpers open\n").toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestSummarySave)
#include "tst_summarysave.moc"
