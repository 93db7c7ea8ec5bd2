// The name index of a window against a search of its whole tree: after objects are added,
// named, renamed, moved in and out and destroyed, whole subtrees at once, the index knows
// exactly the names the search finds.

#include "TestMain.h"
#include "base/NameIndex.h"
#include "widgets/Form.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QWidget>
#include <memory>

class TestNameIndex : public QObject {
    Q_OBJECT

private slots:
    void followsTheTree_data();
    void followsTheTree();
    void randomChanges();
    void oneIndexPerRoot();

private:
    // The reference answer: findChild() walks the whole subtree but leaves out the root itself, so
    // the root's own name is compared separately.
    static bool searched(const QObject* root, const QString& name)
    {
        return root->objectName() == name || root->findChild<QObject*>(name) != nullptr;
    }
};

namespace {

// A window with a panel holding a button, a plain object under the button, and a second
// window outside the tree; each step changes them and says which names it concerns.
struct Tree {
    Tree()
    {
        form.setObjectName(QStringLiteral("Form1"));
        panel = new QWidget(form.client());
        panel->setObjectName(QStringLiteral("Panel1"));
        button = new QPushButton(panel);
        button->setObjectName(QStringLiteral("Button1"));
        leaf = new QObject(button);
        leaf->setObjectName(QStringLiteral("Leaf1"));
        outside.setObjectName(QStringLiteral("Outside1"));
    }
    // form and outside are values; the three below them belong to their Qt parents, and QPointer
    // turns null once they are destroyed.
    TForm form;
    QWidget outside;
    QPointer<QWidget> panel;
    QPointer<QPushButton> button;
    QPointer<QObject> leaf;
};

enum class Step {
    Nothing,
    RenameLeaf,
    RenameForm,
    DeletePanel,
    DeleteLeaf,
    ButtonOut,
    ButtonOutAndBack,
    LeafOut,
    NewDeepChild,
    NewChildNamedLater,
    SecondOfAName,
    OutsideIn,
};

// Applied after the index has been made, so the index has to notice each change by itself.
void apply(Tree& t, Step step)
{
    switch (step) {
    case Step::Nothing: break;
    case Step::RenameLeaf: t.leaf->setObjectName(QStringLiteral("Leaf2")); break;
    case Step::RenameForm: t.form.setObjectName(QStringLiteral("Form2")); break;
    // The panel's children are destroyed before the panel leaves its parent, and are never
    // announced as removed.
    case Step::DeletePanel: delete t.panel; break;
    case Step::DeleteLeaf: delete t.leaf; break;
    case Step::ButtonOut: t.button->setParent(&t.outside); break;
    // The button comes back under the client area, not the panel, with Leaf1 still below it. The
    // set of names ends as it began, though two of them left and returned.
    case Step::ButtonOutAndBack:
        t.button->setParent(&t.outside);
        t.button->setParent(t.form.client());
        break;
    case Step::LeafOut: t.leaf->setParent(&t.outside); break;
    case Step::NewDeepChild: (new QObject(t.leaf))->setObjectName(QStringLiteral("Deep1")); break;
    case Step::NewChildNamedLater: {
        auto* child = new QWidget(t.button);
        // Events posted by adding the widget are handled before it has a name, so the naming must
        // be noticed on its own.
        QCoreApplication::processEvents();
        child->setObjectName(QStringLiteral("Late1"));
        break;
    }
    // Two objects bear Leaf1 for a moment. When one goes the name must still be known, so dropping
    // a name with its first bearer would fail here.
    case Step::SecondOfAName: {
        (new QObject(t.panel))->setObjectName(QStringLiteral("Leaf1"));
        delete t.leaf;
        break;
    }
    case Step::OutsideIn: {
        // Outside1 and Inner1 are both named before they come in, so no renaming announces them:
        // they have to be picked up from the arriving subtree.
        auto* inner = new QObject(&t.outside);
        inner->setObjectName(QStringLiteral("Inner1"));
        t.outside.setParent(t.panel);
        break;
    }
    }
}

// Holds the names the steps remove as well as those they add, so stale entries show up like
// lacking ones. No step sets Missing1.
const QStringList names{"Form1", "Form2", "Panel1", "Button1", "Leaf1", "Leaf2", "Outside1",
                        "Deep1", "Late1", "Inner1", "tkClientArea", "Missing1"};

} // namespace

void TestNameIndex::followsTheTree_data()
{
    QTest::addColumn<Step>("step");
    QTest::newRow("as found") << Step::Nothing;
    QTest::newRow("leaf renamed") << Step::RenameLeaf;
    QTest::newRow("root renamed") << Step::RenameForm;
    QTest::newRow("subtree destroyed") << Step::DeletePanel;
    QTest::newRow("leaf destroyed") << Step::DeleteLeaf;
    QTest::newRow("widget moved out") << Step::ButtonOut;
    QTest::newRow("widget moved out and back") << Step::ButtonOutAndBack;
    QTest::newRow("object moved out") << Step::LeafOut;
    QTest::newRow("deep child added") << Step::NewDeepChild;
    QTest::newRow("child named after adding") << Step::NewChildNamedLater;
    QTest::newRow("one of two bearers gone") << Step::SecondOfAName;
    QTest::newRow("named subtree moved in") << Step::OutsideIn;
}

void TestNameIndex::followsTheTree()
{
    QFETCH(Step, step);
    Tree tree;
    // Taken before the step; an index made afterwards could pass just by reading the finished
    // tree.
    const NameIndex* index = NameIndex::of(&tree.form);
    apply(tree, step);
    for (const QString& name : names)
        QVERIFY2(index->contains(name) == searched(&tree.form, name), qPrintable(name));
    if (step == Step::OutsideIn)
        tree.outside.setParent(nullptr);
}

// Many changes in a row on a tree of widgets and plain objects, each step checked.
void TestNameIndex::randomChanges()
{
    auto form = std::make_unique<TForm>();
    // Where moved-out objects live on, out of the window's tree.
    QWidget away;
    QObject awayObjects;
    // The client area is never deleted or moved here, so the list keeps at least one live node and
    // the random pick has a valid range. Nodes destroyed along with a parent turn null and are
    // dropped at the next step.
    QList<QPointer<QObject>> nodes{form->client()};
    // A fixed seed repeats the same sequence in each run, so a reported step number can be reached
    // again.
    QRandomGenerator random(22);
    const NameIndex* index = NameIndex::of(form.get());
    // Only thirty names for hundreds of created objects make shared names likely.
    const auto nameOf = [&] { return QStringLiteral("N%1").arg(random.bounded(30)); };
    for (int step = 0; step < 2000; ++step) {
        nodes.removeAll(nullptr);
        QObject* node = nodes.value(random.bounded(nodes.size()));
        auto* widget = qobject_cast<QWidget*>(node);
        switch (random.bounded(6)) {
        case 0:
        case 1: {
            // A widget can only have a widget as parent, so under a plain object the child is
            // plain too.
            QObject* child = widget && random.bounded(2) ? new QWidget(widget) : new QObject(node);
            child->setObjectName(nameOf());
            nodes.append(child);
            break;
        }
        case 2: node->setObjectName(nameOf()); break;
        case 3:
            if (node != form->client())
                delete node;
            break;
        // Moved-out objects stay in the list, so later steps can still rename them, delete them or
        // bring them back.
        case 4:
            if (node != form->client() && widget)
                widget->setParent(&away);
            else if (node != form->client())
                node->setParent(&awayObjects);
            break;
        case 5: {
            QObject* target = nodes.value(random.bounded(nodes.size()));
            // Moving a node under itself or a descendant would make a cycle, so such a draw
            // changes nothing; neither does a widget drawn with a plain object as target.
            if (node == form->client() || target == node || node->findChildren<QObject*>().contains(target))
                break;
            if (widget && qobject_cast<QWidget*>(target))
                widget->setParent(static_cast<QWidget*>(target));
            else if (!widget)
                node->setParent(target);
            break;
        }
        }
        for (int n = 0; n < 30; ++n) {
            const QString name = QStringLiteral("N%1").arg(n);
            QVERIFY2(index->contains(name) == searched(form.get(), name),
                     qPrintable(QStringLiteral("step %1, %2").arg(step).arg(name)));
        }
    }
}

void TestNameIndex::oneIndexPerRoot()
{
    TForm a, b;
    QCOMPARE(NameIndex::of(&a), NameIndex::of(&a));
    QVERIFY(NameIndex::of(&a) != NameIndex::of(&b));
    // Both indexes exist by now, so the one for b has to learn the name as it is set, and the one
    // for a must not.
    auto* inner = new QObject(b.client());
    inner->setObjectName(QStringLiteral("OnlyInB"));
    QVERIFY(NameIndex::of(&b)->contains(QStringLiteral("OnlyInB")));
    QVERIFY(!NameIndex::of(&a)->contains(QStringLiteral("OnlyInB")));
}

KPX_TEST_MAIN(TestNameIndex)
#include "tst_nameindex.moc"
