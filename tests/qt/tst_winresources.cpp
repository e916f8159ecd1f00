// Compiles the program's Windows resource script with MinGW-w64's resource compiler and reads the
// compiled resources back: what a Windows build would embed in the program.

#include <QtTest>

namespace {

struct Resource
{
    QVariant type; // a number, or a name
    QVariant name;
    QByteArray data;
};

quint16 Word(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 Dword(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// A type or name in a resource header: 0xffff and a number, or a zero-ended UTF-16 name.
QVariant NameOrNumber(const QByteArray &bytes, qsizetype *at)
{
    if (Word(bytes, *at) == 0xffff) {
        const int number = Word(bytes, *at + 2);
        *at += 4;
        return number;
    }
    QString name;
    for (; Word(bytes, *at) != 0; *at += 2)
        name += QChar(Word(bytes, *at));
    *at += 2;
    return name;
}

// The entries of a compiled resource file (.res): each a header, then its data, both padded to
// four bytes.
QList<Resource> ReadResources(const QByteArray &bytes)
{
    QList<Resource> resources;
    for (qsizetype at = 0; at + 8 <= bytes.size();) {
        const quint32 dataSize = Dword(bytes, at);
        const quint32 headerSize = Dword(bytes, at + 4);
        qsizetype field = at + 8;
        Resource resource;
        resource.type = NameOrNumber(bytes, &field);
        resource.name = NameOrNumber(bytes, &field);
        resource.data = bytes.mid(at + headerSize, dataSize);
        if (dataSize > 0)
            resources << resource;
        at += headerSize + ((dataSize + 3) & ~3u);
    }
    return resources;
}

const Resource *Find(const QList<Resource> &resources, int type, const QVariant &name)
{
    for (const Resource &resource : resources) {
        if (resource.type == QVariant(type) && resource.name == name)
            return &resource;
    }
    return nullptr;
}

enum ResourceType { Icon = 3, GroupIcon = 14, Version = 16, Manifest = 24 };

} // namespace

class tst_WinResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void icon();
    void manifest();
    void noVersionInformation();

private:
    QList<Resource> m_resources;
};

void tst_WinResources::initTestCase()
{
    QTemporaryDir out;
    const QString compiled = out.filePath(QStringLiteral("resources.res"));
    QProcess windres;
    windres.setWorkingDirectory(QStringLiteral(PACKAGING_DIR));
    // The system's C preprocessor will do: the script needs no Windows header.
    windres.start(QStringLiteral(WINDRES),
                  {QStringLiteral("--preprocessor=cpp"), QStringLiteral("--preprocessor-arg=-xc"),
                   QStringLiteral("--include-dir=" MANIFEST_DIR), QStringLiteral("-O"),
                   QStringLiteral("res"), QStringLiteral("-i"),
                   QStringLiteral("Vorlix_Server_Project.rc"), QStringLiteral("-o"), compiled});
    QVERIFY(windres.waitForFinished(60000));
    QVERIFY2(windres.exitCode() == 0, windres.readAllStandardError().constData());
    QFile file(compiled);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_resources = ReadResources(file.readAll());
}

void tst_WinResources::icon()
{
    // A group icon named MAINICON lists the sizes, each an icon resource of its own.
    const Resource *group = Find(m_resources, GroupIcon, QStringLiteral("MAINICON"));
    QVERIFY(group);
    const QByteArray &directory = group->data;
    const int count = Word(directory, 4);
    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 14 * i;
        const int size = quint8(directory[entry]) == 0 ? 256 : quint8(directory[entry]);
        sizes << size;
        QCOMPARE(Word(directory, entry + 6), 32); // bits per pixel

        const Resource *image = Find(m_resources, Icon, int(Word(directory, entry + 12)));
        QVERIFY(image);
        if (size == 256) {
            QVERIFY(image->data.startsWith("\x89PNG\r\n\x1a\n"));
        } else {
            // A bitmap header of 40 bytes, 32 bits per pixel.
            QCOMPARE(Dword(image->data, 0), 40u);
            QCOMPARE(Word(image->data, 14), 32);
        }
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    QCOMPARE(sizes, (QList<int> {256, 128, 64, 48, 32, 16}));
}

void tst_WinResources::manifest()
{
    const Resource *manifest = Find(m_resources, Manifest, 1);
    QVERIFY(manifest);
    bool commonControls6 = false;
    QString version;
    QString level;
    QString dpiAware;
    QString dpiAwareness;
    QXmlStreamReader xml(manifest->data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("assemblyIdentity")
            && attributes.value(QLatin1String("name"))
                == QLatin1String("Microsoft.Windows.Common-Controls"))
            commonControls6 = attributes.value(QLatin1String("version")).startsWith(u"6.");
        if (xml.name() == QLatin1String("assemblyIdentity")
            && attributes.value(QLatin1String("name")) == QLatin1String("Vorlix.Server"))
            version = attributes.value(QLatin1String("version")).toString();
        if (xml.name() == QLatin1String("requestedExecutionLevel"))
            level = attributes.value(QLatin1String("level")).toString();
        // Wine takes any program as aware of the display's scale: only the resource shows the
        // request. Each element counts only in its own namespace.
        if (xml.name() == QLatin1String("dpiAware")
            && xml.namespaceUri()
                == QLatin1String("http://schemas.microsoft.com/SMI/2005/WindowsSettings"))
            dpiAware = xml.readElementText().trimmed();
        else if (xml.name() == QLatin1String("dpiAwareness")
                 && xml.namespaceUri()
                     == QLatin1String("http://schemas.microsoft.com/SMI/2016/WindowsSettings"))
            dpiAwareness = xml.readElementText().trimmed();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(commonControls6);
    // The project's version, in the four numbers Windows wants.
    QCOMPARE(version, QStringLiteral(VERSION_QUAD));
    QCOMPARE(level, QStringLiteral("asInvoker"));
    // Per monitor, version 2 first; Windows 8.1 and older read dpiAware.
    QCOMPARE(dpiAwareness.split(u',').first().trimmed(), QStringLiteral("PerMonitorV2"));
    QCOMPARE(dpiAware.toLower(), QStringLiteral("true/pm"));
}

void tst_WinResources::noVersionInformation()
{
    for (const Resource &resource : std::as_const(m_resources))
        QVERIFY(resource.type != QVariant(int(Version)));
    QCOMPARE(m_resources.size(), 6 + 2); // six icons, their group, the manifest
}

QTEST_APPLESS_MAIN(tst_WinResources)
#include "tst_winresources.moc"
