/*
 * Builds the fixed nodes of the scene graph under Objects and later clears the line objects that
 * builds add to it. The light is a child of the camera, so it moves with it. The three arrows and
 * the sphere go into scDCMain first, which ArrowChildren relies on when line objects are counted.
 */
#include "ToolpathScene.h"

TToolpathScene::TToolpathScene() {
    scDCCamera = Objects.AddNewChild<TGLDummyCube>();
    scCamera = scDCCamera->AddNewChild<TGLCamera>();
    scCamera->SetDepthOfView(1000000);
    scCamera->SetFocalLength(1);
    scCamera->SetTargetObject(scDCCamera);
    scCamera->SetUp({0, 0, 1});
    scCamera->SetDirection({0, 1, 0});
    scLightSource = scCamera->AddNewChild<TGLLightSource>();
    scLightSource->SetAmbient({0.75f, 0.75f, 0.75f, 1});
    scLightSource->SetConstAttenuation(1);
    scLightSource->SetSpotCutOff(180);

    scDCExtents = Objects.AddNewChild<TGLDummyCube>();
    scDCExtents->SetPickable(false);

    scDCMain = Objects.AddNewChild<TGLDummyCube>();
    scXArrow = scDCMain->AddNewChild<TGLArrowLine>();
    scXArrow->SetDiffuseColor({1, 0, 0, 1});
    scXArrow->SetDirection({1, 0, 0});
    scYArrow = scDCMain->AddNewChild<TGLArrowLine>();
    scYArrow->SetDiffuseColor({0.196078f, 0.8f, 0.196078f, 1});
    scYArrow->SetDirection({0, 1, 0});
    scYArrow->SetUp({0, 0, -1});
    scZArrow = scDCMain->AddNewChild<TGLArrowLine>();
    scZArrow->SetDiffuseColor({0, 0.498039f, 1, 1});
    scArrowSphere = scDCMain->AddNewChild<TGLSphere>();
    for (TGLBaseSceneObject* O :
         std::initializer_list<TGLBaseSceneObject*>{scXArrow, scYArrow, scZArrow, scArrowSphere})
        O->SetPickable(false);
}

void FreeLineChildren(TGLBaseSceneObject& ADummy) {
    // The levels are built from the runs under this dummy, so they are dropped before those runs
    // are freed.
    if (auto* Dummy = dynamic_cast<TGLDummyCube*>(&ADummy))
        Dummy->SetRunLevels(nullptr);
    // Counting down keeps the indices still to be visited valid while children are removed.
    for (std::int32_t I = ADummy.Count(); I-- > 0;)
        if (dynamic_cast<TGLLines*>(ADummy.Children(I)))
            ADummy.FreeChild(I);
}
