// The code page's conversions against Qt's codec itself, which they must match byte for byte:
// records written before and read by other programs hold the codec's bytes.

#include "record/Cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TestCp1251 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryByteAsTheCodec()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QStringDecoder codec("windows-1251");
        const QString expected = codec(all + all);
        QCOMPARE(Cp1251::decode(all + all), expected);
        QCOMPARE(Cp1251::decode(QByteArray()), QString());
    }

    // A character above ASCII, or one the code page lacks, at every place of a run of ASCII and
    // from every start, is converted as the codec converts it.
    void convertsRunsAsTheCodec_data()
    {
        QTest::addColumn<QString>("text");
        const QString specials[] = {QStringLiteral("Ж"), QStringLiteral("№"), QStringLiteral("✓")};
        for (const QString &special : specials)
            for (int length = 1; length <= 19; ++length)
                for (int at = 0; at < length; ++at) {
                    QString text(length, u'a');
                    text.replace(at, 1, special);
                    QTest::addRow("%s at %d of %d", qPrintable(special), at, length) << text;
                }
    }
    void convertsRunsAsTheCodec()
    {
        QFETCH(QString, text);
        for (int start = 0; start < 8; ++start) {
            // The same text from every start within a word of a longer one.
            const QString longer = QString(start, u'b') + text;
            const QString part = QString::fromRawData(longer.constData() + start, text.size());
            QStringEncoder encoder("windows-1251");
            const QByteArray expected = encoder(part);
            bool complete = false;
            QCOMPARE(Cp1251::encode(part, &complete), expected);
            QCOMPARE(complete, !encoder.hasError());

            const QByteArray bytes = QByteArray(start, 'b') + expected;
            const QByteArray tail = QByteArray::fromRawData(bytes.constData() + start, expected.size());
            QStringDecoder decoder("windows-1251");
            QCOMPARE(Cp1251::decode(tail), QString(decoder(tail)));
        }
    }

    // Every character of the Basic Multilingual Plane has the byte the codec writes for it, or
    // none when the codec cannot write it.
    void byteOfEveryCharacterAsTheCodec()
    {
        int held = 0;
        for (int c = 0; c < 0x10000; ++c) {
            if (QChar::isSurrogate(char32_t(c)))
                continue;
            QStringEncoder codec("windows-1251");
            const QByteArray bytes = codec(QString(QChar(char16_t(c))));
            const int expected = codec.hasError() ? -1 : uchar(bytes.at(0));
            QCOMPARE(Cp1251::byteOf(QChar(char16_t(c))), expected);
            held += expected >= 0;
        }
        QCOMPARE(held, 256);
    }

    void encodesAsTheCodec_data()
    {
        QTest::addColumn<QString>("text");
        QStringDecoder decoder("windows-1251");
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all += char(b);
        QTest::newRow("every character of the code page") << QString(decoder(all));
        QString bmp;
        for (int c = 0; c < 0x10000; ++c)
            if (!QChar::isSurrogate(char32_t(c)))
                bmp += QChar(char16_t(c));
        QTest::newRow("every character outside the surrogates") << bmp;
        QTest::newRow("empty") << QString();
        QTest::newRow("Cyrillic and signs") << QStringLiteral("Ёжик № 5 — «да» €");
        QTest::newRow("a character the code page lacks") << QStringLiteral("a✓b");
        QTest::newRow("lacking first and last") << QStringLiteral("ĄbŁ");
        QTest::newRow("surrogate pair") << QStringLiteral("x😀y");
        QTest::newRow("lone high surrogate") << QStringLiteral("x") + QChar(0xD83D) + QStringLiteral("y");
        QTest::newRow("lone low surrogate at the end") << QStringLiteral("x") + QChar(0xDE00);
        QTest::newRow("replacement character") << QStringLiteral("x\uFFFDy");
    }
    void encodesAsTheCodec()
    {
        QFETCH(QString, text);
        QStringEncoder codec("windows-1251");
        const QByteArray expected = codec(text);
        bool complete = false;
        QCOMPARE(Cp1251::encode(text, &complete), expected);
        QCOMPARE(complete, !codec.hasError());
        QCOMPARE(Cp1251::encode(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
