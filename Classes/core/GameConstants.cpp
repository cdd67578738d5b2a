/*
 * Defines the game's shared text tables, which other code reads by index. Entry order is therefore
 * part of the contract, and the sizes come from the header. An extra entry fails to compile, while
 * a missing one silently leaves an empty string at the end.
 */
#include "core/GameConstants.h"

const std::string FONT_FILES[kFontFileCount] = {
    "Basic.ttf",
    "time_font_white.fnt",
    "GenJyuuGothicX-Monospace-Bold.ttf",
    "Montserrat-Regular.otf",
    "ob_number-export.fnt",
};

// Step by entry, not by character: index 7 carries its own line break and index 13 is three dots.
const std::string TITLE_CAPTION_CHARS[kTitleCaptionCount] = {
    "そ", "し", "て", "も", "っ", "と", "、", "\n理", "不", "な", "世", "界", "へ", "...",
};

// Stage 4's first hint is at 3 * (4 - 1) + 0 = 9, so inserting a line shifts the hints of later
// stages.
const std::string HINT_TEXTS[kHintTextCount] = {
    "鍵は必要ないようです",
    "ドアは必ず開きます",
    "引いてダメなら...?",
    "鍵はつかめるようです",
    "重力が関係しているようです",
    "スマホを上下逆さにしてみると...",
    "ヒビが入ると生まれないようです",
    "たまごを指で温めると孵化します",
    "追いかけずに待っていると...",
    "計算式はずっと続くようです",
    "1秒でクリアできるようです",
    "ドアをタップしてみると...",
    "最初の鍵は本物のようです",
    "いくら探しても、\n絶対に見つかりません",
    "鍵をアイテムボックスに\nドラッグすると...",
    "元々、鍵は新品でした",
    "左が過去で、右が未来",
    "部屋を移動すると時間が...",
    "ドアは5回タップすると開きます",
    "爆弾は4回タップで爆発します",
    "爆弾を引っ張ってみると...",
    "人は関係ありません",
    "窓から脱出はできないようです",
    "後ろを振り返ると...",
    "テレビが緑,赤,黒,黄,青の順に\n光っています",
    "５本目の鍵はドアの鍵では\nありません",
    "「は」をよく見てみると...",
    "最後のステージにはヒントはありません。\n自分の力だけでチャレンジしてみてください",
};

// The four quiz tables run in parallel: one index selects the question, choices, answer and
// explanation, so reorder them together.
const std::string QUIZ_QUESTIONS[kQuizCount] = {
    "次のうちタバコを吸わない鳥はどれ？",
    "何も食べる気がしなくなる場所はどこ？",
    "何をあげても「いらない」\nときっぱり断るのはどこの国の人？",
    "仲間はずれはどれ？",
};

// Each line: a letter, an ideographic space, the choice.
const std::string QUIZ_CHOICES[kQuizCount] = {
    "A\u3000白鳥\nB\u3000カラス\nC\u3000トンビ\nD\u3000シジュウカラ",
    "A\u3000お墓\nB\u3000野球場\nC\u3000宇宙\nD\u3000トンネル",
    "A\u3000韓国\nB\u3000インド\nC\u3000ベトナム\nD\u3000日本",
    "A\u3000ピアノ\nB\u3000くじ\nC\u3000布団\nD\u3000風邪",
};

// Each answer is the letter that opens the right line in QUIZ_CHOICES at the same index.
const std::string QUIZ_ANSWERS[kQuizCount] = {"A", "C", "D", "C"};

const std::string QUIZ_EXPLANATIONS[kQuizCount] = {
    "白鳥は英語でスワンだから",
    "空気がない→食う気がない",
    "「いらない」は日本語だから",
    "布団以外は全て「ひく」",
};
