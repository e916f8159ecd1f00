#include "tapplication.h"
#include "exception.h"
#include "platformchoice.h"
#include "tformloader.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

bool RequireDerivedFormResource = false;
TApplication *Application = nullptr;

namespace {

void ShowErrorMessage(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), message);
    box.addButton(QStringLiteral("Ignore"), QMessageBox::AcceptRole);
    QPushButton *end = box.addButton(QStringLiteral("End program"), QMessageBox::DestructiveRole);
    box.exec();
    if (box.clickedButton() == end)
        std::_Exit(EXIT_FAILURE);
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : OnException(ShowErrorMessage)
{
    if (!QCoreApplication::instance()) {
        ChooseQtPlatform();
        m_ownedApplication = std::make_unique<QApplication>(argc, argv);
    }
    // Only the main-window rule ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication()
{
    for (auto form = m_forms.rbegin(); form != m_forms.rend(); ++form)
        delete *form;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    // The program's icon, which every window shows unless it has one of its own.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));

    // A compact face, so that short captions fit small fixed-size labels.
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(10);
    QApplication::setFont(font);
}

void TApplication::BuildForm(TForm *form)
{
    TFormLoader::Load(form);

    if (form->OnCreate) {
        try {
            form->OnCreate(form);
        } catch (...) {
            HandleException(ExceptionMessage(std::current_exception()));
        }
    }
    form->m_building = false;
    if (form->m_showWhenBuilt)
        form->Show();
}

void TApplication::Adopt(TForm *form)
{
    m_forms.push_back(form);
    if (!m_mainForm)
        m_mainForm = form;
}

void TApplication::Run()
{
    if (m_mainForm)
        m_mainForm->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QCoreApplication::exit(0);
}

void TApplication::HandleException(const QString &message)
{
    if (OnException)
        OnException(message);
}

void TApplication::PostException(const QString &message)
{
    QTimer::singleShot(0, qApp, [message] {
        if (Application)
            Application->HandleException(message);
    });
}
