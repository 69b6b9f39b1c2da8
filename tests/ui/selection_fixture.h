#pragma once
// The main window with a program loaded, and real mouse clicks on its 3D view and on its
// program list, for the selection and layer tests.
#include "FileTextList.h"
#include "GLSceneViewer.h"
#include "ToolpathScene.h"
#include "UfrmMain.h"
#include "VoxtrelOptions.h"
#include "moxStatusBar.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class TWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Form = std::make_unique<TfrmMain>(Dir.filePath(QStringLiteral("voxtrel.ini")));
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }
    void TearDown() override { Form.reset(); }

    // Writes the program and loads it as the user would.
    void Load(const QString& AText) {
        const QString Path = Dir.filePath(QStringLiteral("part.nc"));
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        File.write(AText.toUtf8());
        File.close();
        ASSERT_TRUE(Form->LoadFile(Path));
        QTRY_VERIFY(Form->ControlsEnabled());
    }

    TGLSceneViewer* Viewer() const { return Form->Viewer(); }

    // The client pixel a world point projects into.
    QPoint PixelOf(double X, double Y, double Z) const {
        const TVector3d S = Viewer()->Buffer().WorldToScreen(TVector3d(X, Y, Z));
        return {static_cast<int>(std::floor(S.X)),
                static_cast<int>(std::floor(Viewer()->Height() - S.Y))};
    }

    void ClickView(const QPoint& APixel) {
        QTest::mouseClick(Viewer(), Qt::LeftButton, Qt::NoModifier, APixel);
    }
    void ClickView(double X, double Y, double Z) { ClickView(PixelOf(X, Y, Z)); }

    TFileTextView* FileText() const { return Form->findChild<TFileTextView*>("lbFileText"); }

    // A click on a row of the program list.
    void ClickLine(int ALine) {
        TFileTextView* List = FileText();
        const QModelIndex Index = List->model()->index(ALine, 0);
        List->scrollTo(Index);
        QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier,
                          List->visualRect(Index).center());
    }

    QString Label(const char* AName) const {
        const auto* L = Form->findChild<QLabel*>(QString::fromLatin1(AName));
        return L ? L->text() : QStringLiteral("<missing>");
    }
    QString Panel(int AIndex) const {
        return Form->findChild<TmoxStatusBar*>("sBar")->PanelText(AIndex);
    }

    // The next frame the view draws.
    QImage Frame() {
        QSignalSpy Swapped(Viewer(), &QOpenGLWidget::frameSwapped);
        Viewer()->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Swapped.count() > 0; }));
        return Viewer()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // The toolpath line object I (after the arrows and the ball).
    TGLLines* Run(std::int32_t I) const {
        return dynamic_cast<TGLLines*>(
            Form->Scene().scDCMain->Children(TToolpathScene::ArrowChildren + I));
    }

    QTemporaryDir Dir;
    std::unique_ptr<TfrmMain> Form;
};
