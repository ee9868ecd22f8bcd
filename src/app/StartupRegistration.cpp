/*
 * Fills the resource cache's type table and gives the skin manager its starting skin name. Types
 * with a Register function of their own are handed the cache; the others are registered here with
 * the address of a prototype from one shared static object. WinMain runs this right after clearing
 * the trace, before the crash handler, the command line and the archives.
 */
#include "app/StartupRegistration.h"

#include "resource/C3dAnimModelRes.h"
#include "resource/C3dAttr.h"
#include "resource/C3dGrannyModelRes.h"
#include "resource/C3dModelResV1.h"
#include "resource/C3dModelResV2.h"
#include "resource/C3dWorldRes.h"
#include "resource/CActRes.h"
#include "resource/CBitmapRes.h"
#include "resource/CEZeffectRes.h"
#include "resource/CEmblemRes.h"
#include "resource/CGifRes.h"
#include "resource/CGndRes.h"
#include "resource/CImfRes.h"
#include "resource/CPaletteRes.h"
#include "resource/CResourceCache.h"
#include "resource/CRmaRes.h"
#include "resource/CSprRes.h"
#include "resource/CWave.h"
#include "ui/CSkinMgr.h"

namespace {

// Prototypes of the loaders that have no registration of their own; they
// live as long as the process, as the cache requires.
struct Prototypes {
    C3dAttr attribute;
    CBitmapRes bitmap;
    CEZeffectRes effect;
    C3dAnimModelRes animModel;
    C3dModelResV2 modelV2;
};

Prototypes& GetPrototypes() {
    // Built on the first call and kept at one address, so registering again passes the same
    // pointers as before.
    static Prototypes prototypes;
    return prototypes;
}

}  // namespace

void RegisterStartupTables(CResourceCache& cache) {
    Prototypes& prototypes = GetPrototypes();
    RegisterActResType(cache);
    RegisterRmaResType(cache);
    cache.RegisterType("gat", "", &prototypes.attribute);
    // The four image extensions share one folder and one prototype, so state kept in that object
    // is common to them.
    cache.RegisterType("tga", "texture\\", &prototypes.bitmap);
    cache.RegisterType("jpg", "texture\\", &prototypes.bitmap);
    cache.RegisterType("png", "texture\\", &prototypes.bitmap);
    cache.RegisterType("bmp", "texture\\", &prototypes.bitmap);
    RegisterGifResType(cache);
    RegisterEmblemResType(cache);
    cache.RegisterType("str", "texture\\effect\\", &prototypes.effect);
    RegisterGndResType(cache);
    RegisterImfResType(cache);
    cache.RegisterType("rsx", "model\\", &prototypes.animModel);
    RegisterGrannyModelResType(cache);
    RegisterModelResV1Type(cache);
    cache.RegisterType("rsm2", "model\\", &prototypes.modelV2);
    RegisterPaletteResType(cache);
    RegisterSprResType(cache);
    RegisterWaveResType(cache);
    RegisterWorldResType(cache);

    // Holds until PrepareLogin sets m_curSkinName from the client state and then scans the skins.
    CSkinMgr::GetInstance().SetCurSkinName(kDefaultSkinName);
}
