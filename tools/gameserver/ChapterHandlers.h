#pragma once
#include <cstdint>
#include <optional>

namespace qvtools {

class LocalGameServer;

// The combat pages' answers on the world database, for the role of the "Authorization" token's
// account, from the same levels as the battle (EpisodeHandlers):
//   GET  "/home/chapter"                    {"List":[{"Chapter":c,"Interactive":b}]}, every chapter in
//                                           level order; a chapter is open when its first level is
//   GET  "/home/chapter/<c>"                {"List":[{"Level":l,"Interactive":b,"Star":[b,b,b]}]}
//   POST "/home/chapter/<c>/level/<l>"      {"Team":0-2}: registers the level and team for the battle,
//                                           adds the level's "Fatigue" and answers {"Skill":[ids]}, the
//                                           skills of the team's pets and of the level's enemies
// A level is open when it is the first of all or a won level opened it. The POST refuses a locked
// level, a team outside 0-2 and, unless the level is story-only, a team without a pet.
// The pages' chapter number c is the battle's chapter + 1, but for the prologue, 100 on both sides.
class ChapterHandlers {
public:
    static constexpr int64_t kPrologue = 100;
    static constexpr int64_t kTeamCount = 3;
    static constexpr int64_t kStars = 3;

    static int64_t PageChapter(int64_t battleChapter);
    static std::optional<int64_t> BattleChapter(int64_t pageChapter);

    static void Install(LocalGameServer& server);
};

}  // namespace qvtools
