#include "form/CheckListBox.h"
#include "form/DatePicker.h"
#include "form/FrameStyle.h"
#include "form/MemoBox.h"
#include "form/PageChecks.h"
#include "form/RadioGroup.h"
#include "support/QuestionnaireHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

using PageChecks::isNamed;

// A control that takes an answer, by its form name: the edits inside a combo box or the date
// picker are parts of those.
bool isInput(const QWidget *w)
{
    if (!isNamed(w))
        return false;
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QCheckBox *>(w) || qobject_cast<const CheckListBox *>(w)
        || qobject_cast<const RadioGroup *>(w) || qobject_cast<const DatePicker *>(w)
        || qobject_cast<const MemoBox *>(w);
}

// Where the start and the end of a line edit's text stand, the start shown as the form shows it
// and the end as the edit scrolls to show it: the two are as far apart as the text is wide only
// where the edit shows the whole text at once.
int shownTextWidth(QLineEdit *edit)
{
    const int start = edit->cursorPosition();
    edit->setCursorPosition(int(edit->text().size()));
    edit->grab();
    const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit->setCursorPosition(0);
    edit->grab();
    const int begin = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    edit->setCursorPosition(start);
    return end - begin;
}

// The named controls under the same parent whose rectangles meet, each pair once, as
// "first/second" in the order of their names.
QStringList overlappingSiblings(QWidget *page)
{
    QStringList pairs;
    QList<QWidget *> parents {page};
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (isNamed(w))
            parents << w;
    }
    for (QWidget *parent : parents) {
        QList<QWidget *> children;
        for (QWidget *c : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (isNamed(c))
                children << c;
        }
        for (qsizetype i = 0; i < children.size(); ++i) {
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                if (!children.at(i)->geometry().intersects(children.at(j)->geometry()))
                    continue;
                QStringList pair {children.at(i)->objectName(), children.at(j)->objectName()};
                pair.sort();
                pairs << pair.join(u'/');
            }
        }
    }
    return pairs;
}

// The input a label stands beside, on its row to its right, or else under it: the nearest one.
QWidget *fieldBeside(QLabel *label)
{
    const QRect l = label->geometry();
    QWidget *beside = nullptr, *under = nullptr;
    int besideGap = INT_MAX, underGap = INT_MAX;
    for (QWidget *c : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!isInput(c))
            continue;
        const QRect f = c->geometry();
        if (f.left() > l.right() && f.top() <= l.center().y() && f.bottom() >= l.center().y()
            && f.left() - l.right() < besideGap) {
            beside = c;
            besideGap = f.left() - l.right();
        }
        if (f.top() > l.bottom() && f.left() <= l.right() && f.right() >= l.left() && f.top() - l.bottom() < underGap) {
            under = c;
            underGap = f.top() - l.bottom();
        }
    }
    return beside ? beside : under;
}

// The width a control's caption needs in its font.
int captionWidth(QWidget *w)
{
    if (auto *frame = qobject_cast<QGroupBox *>(w))
        return frame->minimumSizeHint().width();
    return w->sizeHint().width();
}

} // namespace

// The pages in the font the window really uses: every caption whole, every radio button inside
// its frame and clear of the others, nothing across a frame's line or its caption.
class TestLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuestionnaireHost> w;
    // Each page in turn, with everything on it shown.
    QList<QWidget *> pages;

private Q_SLOTS:
    void initTestCase()
    {
        w = std::make_unique<QuestionnaireHost>();
        // Every dependent control shown, as a participant who comes, is met, needs a dormitory
        // place and has the status "Другое" sees them.
        w->CheckBox3->setChecked(true);
        w->CheckBox4->setChecked(true);
        w->CheckBox5->setChecked(true);
        w->Label19->show();
        w->Label20->show();
        w->RadioGroup2->setItemIndex(3);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Each page shown once, as the user opens it: a hidden page is laid out when it shows.
        for (int i = 0; i < w->TabbedNotebook1->count(); ++i) {
            w->TabbedNotebook1->setCurrentIndex(i);
            if (i == 1) {
                for (int j = 0; j < w->TabbedNotebook2->count(); ++j) {
                    w->TabbedNotebook2->setCurrentIndex(j);
                    QTRY_VERIFY(w->TabbedNotebook2->widget(j)->isVisible());
                    pages << w->TabbedNotebook2->widget(j);
                }
            } else {
                QTRY_VERIFY(w->TabbedNotebook1->widget(i)->isVisible());
                pages << w->TabbedNotebook1->widget(i);
            }
        }
    }
    void cleanupTestCase() { w.reset(); }

    // The pages hold the controls by their form names, each on one page: Edit1 to Edit23,
    // ComboBox1 to ComboBox6 and so on; no page holds a Label21.
    void pagesHoldTheFormNames()
    {
        QCOMPARE(pages.size(), 3 + 5);
        QStringList names;
        for (QWidget *page : pages)
            names += PageChecks::namedControls(page);
        names.sort();
        QStringList expected {QStringLiteral("Memo1"), QStringLiteral("DateTimePicker1")};
        const std::pair<const char *, int> ranges[] = {{"Edit", 23}, {"ComboBox", 6}, {"CheckBox", 5},
            {"CheckListBox", 8}, {"RadioGroup", 3}, {"Label", 32}, {"GroupBox", 10}};
        for (const auto &[prefix, last] : ranges) {
            for (int i = 1; i <= last; ++i)
                expected << QLatin1String(prefix) + QString::number(i);
        }
        expected.removeOne(QStringLiteral("Label21"));
        expected.sort();
        QCOMPARE(names, expected);
    }

    // Where Debian's fonts-wine is installed, the window's font is its Tahoma.
    void theWindowsFace()
    {
        const QString face = QFontInfo(w->font()).family();
        if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf")) && face != QLatin1String("Tahoma"))
            QSKIP("fonts-wine is not installed (tools/install-deps installs it): the captions are checked in the "
                  "fallback face");
        QCOMPARE(face, QStringLiteral("Tahoma"));
        QCOMPARE(w->Edit1->font(), w->font());
    }

    // No caption is cut: a label, a check box, a radio button or a frame is at least as wide as
    // its caption needs, and a label that wraps holds all its lines.
    void noCaptionIsCut()
    {
        QStringList cut;
        int captioned = 0;
        for (QWidget *page : pages) {
            for (QWidget *c : page->findChildren<QWidget *>()) {
                if (!(qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QGroupBox *>(c))
                    || (!isNamed(c) && !qobject_cast<QRadioButton *>(c)))
                    continue;
                ++captioned;
                auto *label = qobject_cast<QLabel *>(c);
                if (label && label->wordWrap()) {
                    if (label->heightForWidth(label->width()) > label->height())
                        cut << c->objectName();
                } else if (captionWidth(c) > c->width()) {
                    cut << QStringLiteral("%1 (%2 of %3)")
                               .arg(isNamed(c) ? c->objectName() : static_cast<QAbstractButton *>(c)->text())
                               .arg(captionWidth(c))
                               .arg(c->width());
                }
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // 31 labels, 5 check boxes, 10 frames, 3 radio groups and their 11 buttons.
        QCOMPARE(captioned, 31 + 5 + 10 + 3 + 11);
    }

    // Every initial text shows whole in its field, from its first character to its last.
    void noInitialTextIsCut()
    {
        QStringList cut;
        int texts = 0;
        for (QWidget *page : pages) {
            for (QWidget *c : page->findChildren<QWidget *>()) {
                auto *combo = qobject_cast<QComboBox *>(c);
                QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(c);
                if (!isNamed(c) || !edit || edit->text().isEmpty())
                    continue;
                ++texts;
                const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
                const int shown = shownTextWidth(edit);
                if (shown + 1 < needed)
                    cut << QStringLiteral("%1 (%2 of %3)").arg(c->objectName()).arg(shown).arg(needed);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        // Thirteen edits and five combo boxes start with a text.
        QCOMPARE(texts, 13 + 5);
    }

    // A radio button's row is as high as its circle; the rows lie inside the frame, below its
    // caption, and do not overlap.
    void radioButtonsWithinTheirGroup()
    {
        const auto groups = w->findChildren<RadioGroup *>();
        QCOMPARE(groups.size(), 3);
        for (auto *group : groups) {
            const QRect inner = group->rect().adjusted(2, group->fontMetrics().height(), -2, -2);
            for (int i = 0; i < group->count(); ++i) {
                QRadioButton *button = group->button(i);
                const int circle = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, button);
                QVERIFY2(button->height() >= circle, qPrintable(group->objectName()));
                QVERIFY2(inner.contains(button->geometry()), qPrintable(button->text()));
                if (i > 0)
                    QVERIFY2(
                        !group->button(i - 1)->geometry().intersects(button->geometry()), qPrintable(button->text()));
            }
        }
    }

    // The controls in a frame stay inside its lines and below its caption.
    void noControlCrossesAFrameLine()
    {
        QStringList crossing;
        const auto frames = w->findChildren<QGroupBox *>();
        // The ten group boxes and the three radio groups.
        QCOMPARE(frames.size(), 10 + 3);
        for (auto *frame : frames) {
            const QFontMetrics metrics = frame->fontMetrics();
            const QRect inner = frame->rect().adjusted(2, FrameStyle::frameLineTop(metrics) + 2, -2, -2);
            const QRect caption = FrameStyle::captionRect(metrics, frame->title());
            for (QWidget *c : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (!inner.contains(c->geometry()) || c->geometry().intersects(caption))
                    crossing << c->objectName() + u'/' + frame->objectName();
            }
            QCOMPARE(frame->style(), FrameStyle::instance());
        }
        QVERIFY2(crossing.isEmpty(), qPrintable(crossing.join(QStringLiteral(", "))));
    }

    // GroupBox6 sets its background to the button-face colour, which is the form's own: it is
    // drawn in the grey of the frame around it.
    void buttonFaceIsTheFormsColour()
    {
        w->TabbedNotebook1->setCurrentIndex(1);
        w->TabbedNotebook2->setCurrentIndex(3);
        QTRY_VERIFY(w->GroupBox6->isVisible());
        QVERIFY(w->GroupBox6->autoFillBackground());
        const QImage inner = w->GroupBox6->grab().toImage();
        const QImage outer = w->GroupBox4->grab().toImage();
        QCOMPARE(
            inner.pixelColor(4, inner.height() - 4), outer.pixelColor(w->GroupBox6->x() - 4, w->GroupBox6->y() + 30));
    }

    // No two controls of a parent overlap, but for the few drawn so: the two radio groups and the
    // year-of-study frame share the line where one ends and the next begins, and the empty label
    // stands under the one beside Edit11. The two lines of Edit21's caption meet in a face whose
    // lines are taller than the designed face's.
    void noControlsOverlapButTheDesignedOnes()
    {
        QStringList overlapping;
        for (QWidget *page : pages)
            overlapping += overlappingSiblings(page);
        overlapping.removeOne(QStringLiteral("Label28/Label29"));
        overlapping.sort();
        QCOMPARE(overlapping,
            (QStringList {QStringLiteral("GroupBox9/RadioGroup2"), QStringLiteral("Label12/Label13"),
                QStringLiteral("RadioGroup1/RadioGroup2")}));
    }

    // A label names the field beside it (on its row to its right, or else under it): that field is
    // its buddy. A label with no buddy stands by a field that carries a name of its own, as the
    // empty label stands by nothing.
    void labelsNameTheFieldBesideThem()
    {
        QStringList wrong;
        int labels = 0;
        for (QWidget *page : pages) {
            for (auto *label : page->findChildren<QLabel *>()) {
                if (!isNamed(label))
                    continue;
                ++labels;
                QWidget *field = fieldBeside(label);
                if (label->text().isEmpty()) {
                    if (label->buddy())
                        wrong << label->objectName() + QStringLiteral(" (empty, with a buddy)");
                } else if (!field) {
                    wrong << label->objectName() + QStringLiteral(" (beside no field)");
                } else if (label->buddy() ? label->buddy() != field : field->accessibleName().isEmpty()) {
                    wrong << label->objectName() + u'/' + field->objectName();
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        QCOMPARE(labels, 31);
    }

    // The tick boxes of neighbouring rows do not touch: the list's background shows between them.
    void tickBoxesOfNeighbouringRowsApart()
    {
        w->TabbedNotebook1->setCurrentIndex(1);
        w->TabbedNotebook2->setCurrentIndex(2);
        CheckListBox *list = w->CheckListBox6;
        QTRY_VERIFY(list->isVisible());
        const QImage image = list->viewport()->grab().toImage();
        const QColor background = list->viewport()->palette().color(list->viewport()->backgroundRole());
        const int x = list->tickStrip(list->visualItemRect(list->item(0))).center().x();
        for (int row = 1; row < list->count(); ++row) {
            const int boundary = list->visualItemRect(list->item(row)).top();
            QCOMPARE(image.pixelColor(x, boundary - 1), background);
            QCOMPARE(image.pixelColor(x, boundary), background);
            // And the box itself is drawn in its row.
            QVERIFY(image.pixelColor(x, boundary + CheckListBox::ItemHeight / 2 - 4) != background
                || image.pixelColor(x, boundary + 1) != background);
        }
    }

    // A list item cut by its column shows its whole text when the pointer rests on it; one that
    // fits shows no tooltip.
    void cutListItemsShowTheirText()
    {
        w->TabbedNotebook1->setCurrentIndex(1);
        w->TabbedNotebook2->setCurrentIndex(4);
        CheckListBox *list = w->CheckListBox1;
        QTRY_VERIFY(list->isVisible());
        const int column = list->gridSize().width();
        int cut = -1, whole = -1;
        for (int i = 0; i < list->count(); ++i) {
            const int needed = list->fontMetrics().horizontalAdvance(list->itemText(i)) + 6
                + list->tickStrip(QRect(0, 0, column, CheckListBox::ItemHeight)).width();
            if (needed > column && cut < 0 && list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
                cut = i;
            if (needed < column - 20 && whole < 0)
                whole = i;
        }
        QVERIFY(cut >= 0 && whole >= 0);
        auto tooltipOf = [list](int i) {
            const QPoint at = list->visualItemRect(list->item(i)).center();
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QTRY_COMPARE(tooltipOf(cut), list->itemText(cut));
        QTRY_COMPARE(tooltipOf(whole), QString());
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
