#pragma once
// All of the program's state: one object handed to every procedure, so a test can build a
// fresh game. Each piece keeps its own state struct in its own header, which includes no
// other piece; this header gathers them all and so stands above every piece. A piece's code
// includes it for the object it is handed and, beside it, only the pieces it calls.
#include <string>

#include "game/boss.h"
#include "game/capture.h"
#include "game/effects.h"
#include "game/enemies.h"
#include "game/enemy_shots.h"
#include "game/frame_loop.h"
#include "game/pages.h"
#include "game/players.h"
#include "game/powerups.h"
#include "game/scenery.h"
#include "game/shots.h"
#include "game/sound.h"
#include "game/timeline.h"
#include "launcher/launch_options.h"
#include "launcher/launcher.h"
#include "platform/runtime.h"
#include "program/title_menu.h"
#include "scores/entry.h"
#include "scores/highscores.h"
#include "scores/online.h"

namespace zv {

struct Game {
    explicit Game(Runtime& runtime) : rt(runtime) {}
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Runtime& rt;

    // Start-up's choices and device results; they live for the whole run.
    LaunchOptions launch;
    LauncherState launcher;
    int joystick_ok = 0;
    int game_window_id = 0;
    int start_game_requested = 0;
    int first_boss_defeated = 0;
    int star_max = 0;
    int exhaust_max = 0;
    int wave_angle_factor = 0;

    // The record lists, created at start-up and emptied by the phases.
    RecordList<PlayerShot> list_player_shots;
    RecordList<Enemy> list_enemies;
    RecordList<Explosion> list_explosions;
    RecordList<EnemyShot> list_enemy_shots;
    RecordList<PowerUp> list_powerups;
    RecordList<Spark> list_sparks;
    RecordList<Planet> list_planets;
    RecordList<Debris> list_debris;

    // The shared arrays: the page starfield and the in-game stars share `star_x`.
    IntArray star_x, star_y, star_speed;
    IntArray p1_exhaust_x, p1_exhaust_y, exhaust_life, p2_exhaust_x, p2_exhaust_y;
    IntArray exhaust_c1, exhaust_c2, exhaust_c3;

    SoundState sound;
    TitleState title;
    PageState page;
    CaptureState capture;
    FrameState frame;
    SceneryState scenery;
    PlayerState p1, p2;
    EnemyState enemies;
    PowerUpState powerups;
    TimelineState timeline;
    BossState boss;
    HighScoreTable highscores;
    EntryState entry;
    OnlineState online;
};

}  // namespace zv
