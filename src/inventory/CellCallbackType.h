#pragma once

// What a pet cell reports to its owner, and where the report comes from.
enum class CellCallbackType { PetInfo = 0, SkillInfo = 1, LevelUp = 2, Select = 3 };

enum class CbFrom { Bag = 0, Member = 1 };
