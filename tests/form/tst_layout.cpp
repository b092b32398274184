#include "app/Unit1.h"
#include "form/CheckListBox.h"
#include "form/FrameStyle.h"
#include "form/RadioGroup.h"

#include <QCheckBox>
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

bool isNamed(const QWidget *w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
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

    std::unique_ptr<TForm1> w;
    // Each page in turn, with everything on it shown.
    QList<QWidget *> pages;

private Q_SLOTS:
    void initTestCase()
    {
        w = std::make_unique<TForm1>();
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
        for (QWidget *page : pages) {
            for (QWidget *c : page->findChildren<QWidget *>()) {
                const bool captioned
                    = qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QGroupBox *>(c);
                if (!captioned || (!isNamed(c) && !qobject_cast<QRadioButton *>(c)))
                    continue;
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
    }

    // A radio button's row is as high as its circle; the rows lie inside the frame, below its
    // caption, and do not overlap.
    void radioButtonsWithinTheirGroup()
    {
        for (auto *group : w->findChildren<RadioGroup *>()) {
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
        for (auto *frame : w->findChildren<QGroupBox *>()) {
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

    // A label stands clear of the fields beside it.
    void labelsClearOfTheirFields()
    {
        QStringList overlapping;
        for (QWidget *page : pages) {
            for (auto *label : page->findChildren<QLabel *>()) {
                for (QWidget *other : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (other != label && !qobject_cast<QLabel *>(other) && isNamed(other)
                        && other->geometry().intersects(label->geometry()))
                        overlapping << label->objectName() + u'/' + other->objectName();
                }
            }
        }
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral(", "))));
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
