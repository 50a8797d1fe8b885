// The treatment parts of the scene, made from the tools table and forwarded to; a lifted
// tool's sounds and particles; and the fading of a page's overlays when the page is left.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/spa/Spa.h"
#include "game/spa/treatments/TreatmentArt.h"

// --- the parts ---

// In table order, one part per maker however many tools name it. The parts put their
// sprites on the girl as they are made, so they come after the overlays.
void Spa::addTreatments() {
    for (const spa::SpaTool& tool : spa::allTools()) {
        if (!tool.treatment || treatmentOf(tool)) continue;
        spa::TreatmentSetup setup{*this, tool, pageOfTool(tool.tag), character};
        treatments_.push_back({tool.treatment, tool.treatment(setup)});
    }
}

spa::SpaTreatment* Spa::treatmentOf(const spa::SpaTool& tool) const {
    if (!tool.treatment) return nullptr;
    for (const Part& t : treatments_)
        if (t.maker == tool.treatment) return t.part.get();
    return nullptr;
}

int Spa::pageOfTool(int tag) const {
    auto found = toolPages_.find(tag);
    return found == toolPages_.end() ? 0 : found->second;
}

engine::Node* Spa::toolOnPage(const spa::SpaTool& tool) const {
    engine::Node* page = toolBar_->currentPageNode();
    return page ? page->childByTag(tool.tag) : nullptr;
}

void Spa::addFruit(int n) {
    if (spa::SpaTreatment* part = tablePart())
        part->choose(n);
    else
        GameLog::warning("spa", engine::str("no side table to lay fruit ", n, " from"));
}

// --- a lifted tool's sounds and particles ---

void Spa::addParticlesAndSound() {
    if (!heldTool || !heldRow) return;
    const spa::SpaTool& row = *heldRow;
    if (row.loopSound) loopSoundId = Sfx::playsoundeffect(row.loopSound, true);
    if (row.voiceOver) {
        if (row.voiceOverDelay > 0)
            spa::voiceOverAfter(*this, row.voiceOverDelay, row.voiceOver);
        else
            Sfx::playsoundeffect(row.voiceOver, false);
    }
    engine::Node* page = toolBar_->currentPageNode();
    if (!row.particles || !page) return;
    auto particles = Art::particles(row.particles);
    if (!particles) return;  // said why
    particlesOffset = row.particlesOffsetScales
                          ? engine::Vec2{MultiRes::getMultiResX(row.particlesOffset.x),
                                         MultiRes::getMultiResY(row.particlesOffset.y)}
                          : row.particlesOffset;
    particles->setPosition(heldTool->position() + particlesOffset);
    page->addChild(particles, row.particlesZ);
    toolParticles = particles;
}

// --- fading a page's overlays ---

void Spa::removeCurrentMask() {
    // Every overlay of the page, wherever the catalogue lists it: stopping at the first
    // entry of a later page would leave an entry out of page order on screen for good.
    int page = getCurrentPage();
    for (const auto& item : spaItems) {
        if (item->getPageNum() != page) continue;
        // An overlay that is both maskable and removable is treated as maskable; one that is
        // neither stays as it is.
        if (item->getMaskable())
            item->removeMask();
        else if (item->getRemovable())
            item->removeRemovableMask();
    }
}
