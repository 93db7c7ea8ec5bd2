// Where the driver library may come from: the absolute entries of a search path and the paths
// of a listing of the loader's cache. A library opened through a relative entry runs its code
// in the user's current directory, so every relative form must drop out.

#include "support/LibrarySearch.h"

#include <QtTest>

// Feeds fixed strings to the two LibrarySearch functions and compares the lists of paths they
// return, so no real library, cache or environment is involved. One splits a search path into
// entries, the other picks the paths for one library name out of a cache listing. Both keep the
// input's order and drop whatever does not start at the root. Most rows are inputs that must yield
// less than they seem to offer.
class TestLibrarySearch : public QObject {
    Q_OBJECT

private slots:
    void absoluteEntries_data();
    void absoluteEntries();
    void cachedPaths_data();
    void cachedPaths();
};

void TestLibrarySearch::absoluteEntries_data()
{
    QTest::addColumn<QString>("searchPath");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("unset") << QString() << QStringList();
    QTest::newRow("one absolute") << "/opt/trovex/lib" << QStringList{"/opt/trovex/lib"};
    QTest::newRow("dot") << "." << QStringList();
    QTest::newRow("parent-relative") << "../x" << QStringList();
    QTest::newRow("plain relative") << "lib" << QStringList();
    // The loader takes an empty entry as the current directory, so it must vanish here and not
    // turn into a path.
    QTest::newRow("empty entry at the start") << ":/a" << QStringList{"/a"};
    QTest::newRow("empty entry in the middle") << "/a::/b" << QStringList{"/a", "/b"};
    QTest::newRow("empty entry at the end") << "/a:" << QStringList{"/a"};
    // Drops the dot between two semicolons; a split at colons alone would return the whole string
    // as one absolute entry.
    QTest::newRow("semicolon separates too") << "/a;.;/b" << QStringList{"/a", "/b"};
    // The order decides which library is found first, so the result must not be sorted.
    QTest::newRow("order kept") << "/z:./y:/a" << QStringList{"/z", "/a"};
    // Expanding the tilde is the shell's work; here it is a relative name like any other.
    QTest::newRow("tilde is not expanded") << "~/lib" << QStringList();
}

void TestLibrarySearch::absoluteEntries()
{
    QFETCH(QString, searchPath);
    QFETCH(QStringList, entries);
    QCOMPARE(LibrarySearch::absoluteEntries(searchPath), entries);
}

void TestLibrarySearch::cachedPaths_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QStringList>("paths");

    // The heading line of a real listing. It has no arrow and must add no path of its own.
    const QByteArray count = "791 libs found in cache `/etc/ld.so.cache'\n";
    QTest::newRow("absent") << count + "\tlibz.so.1 (libc6,x86-64) => /lib/x86_64-linux-gnu/libz.so.1\n"
                            << QStringList();
    QTest::newRow("present")
        << count + "\tlibTrovex.so (libc6,x86-64) => /usr/lib/x86_64-linux-gnu/libTrovex.so\n"
        << QStringList{"/usr/lib/x86_64-linux-gnu/libTrovex.so"};
    QTest::newRow("two architectures, listing order")
        << count + "\tlibTrovex.so (libc6,x86-64) => /usr/lib/x86_64-linux-gnu/libTrovex.so\n"
                   "\tlibTrovex.so (libc6) => /usr/lib/i386-linux-gnu/libTrovex.so\n"
        << QStringList{"/usr/lib/x86_64-linux-gnu/libTrovex.so", "/usr/lib/i386-linux-gnu/libTrovex.so"};
    // These flags contain spaces, commas and a colon, so the path has to be found by the arrow,
    // not by counting fields.
    QTest::newRow("hardware capabilities in the flags")
        << count + "\tlibTrovex.so (libc6,x86-64, hwcap: 0x0000000000000002, OS ABI: Linux 3.2.0) => /usr/lib/libTrovex.so\n"
        << QStringList{"/usr/lib/libTrovex.so"};
    // The name must match as a whole; a test for how the line starts would accept both.
    QTest::newRow("longer names that start alike")
        << count + "\tlibTrovex.so.1 (libc6,x86-64) => /usr/lib/libTrovex.so.1\n"
                   "\tlibTrovex.so.old (libc6,x86-64) => /usr/lib/libTrovex.so.old\n"
        << QStringList();
    // The name matches, but the target would be looked up from the current directory.
    QTest::newRow("relative target") << count + "\tlibTrovex.so (libc6,x86-64) => lib/libTrovex.so\n"
                                     << QStringList();
    QTest::newRow("no arrow") << QByteArray("\tlibTrovex.so (libc6,x86-64) /usr/lib/libTrovex.so\n")
                              << QStringList();
    QTest::newRow("empty") << QByteArray() << QStringList();
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end: two lines of 7 bytes. The second has an absolute path but no name in front of the
    // arrow.
    QTest::newRow("garbage") << QByteArray("\0\xff => \n => /x\n", 14) << QStringList();
}

void TestLibrarySearch::cachedPaths()
{
    QFETCH(QByteArray, listing);
    QFETCH(QStringList, paths);
    QCOMPARE(LibrarySearch::cachedPaths(listing, QStringLiteral("libTrovex.so")), paths);
}

// Needs no display, as the functions under test work on strings alone.
QTEST_GUILESS_MAIN(TestLibrarySearch)
#include "tst_librarysearch.moc"
