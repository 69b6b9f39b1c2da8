#pragma once
// The main window with a program loaded, and real mouse clicks on its 3D view and on its
// program list, for the selection and layer tests.
#include "FileTextList.h"
#include "GLSceneViewer.h"
#include "ToolpathScene.h"
#include "UfrmMain.h"
#include "VoxtrelOptions.h"
#include "WindowFixture.h"
#include "moxStatusBar.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

class TWindowFixture : public TMainWindowFixture {
protected:
    void SetUp() override {
        TMainWindowFixture::SetUp();
        Open();
    }

    // Writes the program and loads it as the user would.
    void Load(const QString& AText) {
        TMainWindowFixture::Load(Write(QStringLiteral("part.nc"), AText.toUtf8()));
    }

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

    TFileTextView* FileText() const { return Window->findChild<TFileTextView*>("lbFileText"); }

    // A click on a row of the program list.
    void ClickLine(int ALine) {
        TFileTextView* List = FileText();
        const QModelIndex Index = List->model()->index(ALine, 0);
        List->scrollTo(Index);
        QTest::mouseClick(List->viewport(), Qt::LeftButton, Qt::NoModifier,
                          List->visualRect(Index).center());
    }

    QString Panel(int AIndex) const {
        return Window->findChild<TmoxStatusBar*>("sBar")->PanelText(AIndex);
    }

    // The toolpath line object I (after the arrows and the ball).
    TGLLines* Run(std::int32_t I) const {
        return dynamic_cast<TGLLines*>(
            Window->Scene().scDCMain->Children(TToolpathScene::ArrowChildren + I));
    }
};
