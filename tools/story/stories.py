#!/usr/bin/env python3
"""The 22 stories of the story papers, one per normal level in level order, in every
language, and the archive's own words. Writes them into content/languages/*.json as one
block of keys (a story's title under its key, its text under key + "-desc"), keeping every
other entry and its order; running it again leaves the tables the same.

    python3 tools/story/stories.py

The map builder (tools/map/build_map.py) reads KEYS from here for the archive's entries.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Story id n (1 to 22) is KEYS[n - 1]; the archive entry's Title is "Story " + the key, capitalised.
KEYS = ["shrine", "notice", "rhinos", "keeper", "nest",
        "ruins", "carvings", "sabertooth", "crates", "hurler",
        "forge", "fireball", "vents", "robots", "ash",
        "peaks", "icicles", "slides", "leaper",
        "gate", "diary", "heart"]

# Words of the archive itself.
UI = {
    "english": {"archive": "Story archive", "archive-hint": "Tap the picture to see it bigger"},
    "chinese": {"archive": "故事档案", "archive-hint": "点击图片可放大查看"},
    "spanish": {"archive": "Archivo de historias", "archive-hint": "Toca la imagen para verla más grande"},
    "french": {"archive": "Archives des histoires", "archive-hint": "Touchez l'image pour l'agrandir"},
}

STORIES = {
    "english": [
        ("The Empty Shrine",
         "At dawn the Leafrunner climbed to the shrine of the Grove and found it empty. The five Varoo stones, "
         "whose glow keeps the jungle green, had been carried off in the night. In the mud lay the print of a "
         "heavy boot, and a scrap of net hung from a thorn."),
        ("A Notice on a Tree",
         "Nailed to a palm was a notice: \"Strong helpers wanted. Paid in shiny stones. Ask for the Poacher.\" "
         "So the thief had a name, and he was hiring. He did not mean to keep the stones in one place."),
        ("Angry Rhinos",
         "The rhinos of the jungle had always been gentle giants. Now they charge at anything that moves, "
         "their horns painted with the Poacher's red mark. A kick will not stop them: only a shield, or quick "
         "feet, gets past."),
        ("The Keeper's Letter",
         "A letter from the last keeper of the shrine: \"If the stones are ever lost, run. The fruit of the "
         "trees will lend you speed and the bushes will hide you. Bring the stones home before the leaves "
         "turn grey.\""),
        ("The Sky Raider's Nest",
         "High above the treetops, the Sky Raider has built a nest of stolen branches. The Poacher paid him "
         "with the first Varoo stone, and he guards it there, dropping bombs on anyone who climbs too close. "
         "Bombs fall slowly enough to dodge, if you keep moving."),
        ("The Old Ruins",
         "Beyond the jungle stand the ruins of the first keepers, half swallowed by the caves. The Poacher's "
         "carts went down there, heavy with a second stone. The torches on the walls are new: someone lives "
         "in the dark."),
        ("The Carvings",
         "On the cave walls the first keepers carved the story of the stones. Once they were a single gem, "
         "the heart of the Grove, broken into five so that no one could carry it all away. Together they keep "
         "the forest alive; apart, their light slowly fades."),
        ("The Old Sabertooth",
         "The sabertooth of the caves is old and nearly blind, and it charges at every sound. The Poacher "
         "left it at the crossing to scare off anyone who followed him. Keep your distance, and jump when it "
         "rushes."),
        ("Crates of Rockets",
         "The caves are stacked with crates stamped with the Poacher's mark: rockets, bought from a forge on "
         "the volcano. He pays for them with the glow of the stones, drained into glass jars. Every day the "
         "stones stay away, the jungle turns a little greyer."),
        ("The Stone Hurler",
         "At the end of the caves waits the Stone Hurler, a giant who throws red rocks as big as carts. Now "
         "and then a blue stone leaves his hand, and the keepers say those can be kicked straight back. He "
         "wears the second Varoo stone on his belt."),
        ("Smoke over the Mountain",
         "Black smoke rises from the volcano, where the Poacher has built his forge. There his workers melt "
         "stolen tools into rockets and robots. The mountain hates the noise, and it rumbles day and night."),
        ("The Mountain's Fire",
         "A warning scratched into a rock: \"When the mountain wakes, a ball of fire rolls after whoever runs. "
         "Do not look back. Find the water and put the fire out.\" The Leafrunner read it twice, then started "
         "running."),
        ("The Burning Vents",
         "The Poacher drilled holes into the mountain to heat his forge, and now flames leap from the ground "
         "in rows. They burn to a steady beat. Watch them once, count, then go."),
        ("Iron Workers",
         "The Poacher's robots do one thing only: they push. They push rocks, carts and anyone who stands in "
         "their way. They were built without eyes, so they never see the small runner leaping over them."),
        ("A Stone in the Ash",
         "As it fled across the volcano, one of the Poacher's carts hit a rock, and a Varoo stone tumbled out "
         "into the ash. Nobody noticed. It is still there, glowing purple, somewhere off the main path."),
        ("The Snow Peaks",
         "The Poacher's trail climbs into the snow, towards his fortress beyond the peaks. Up here the wind "
         "bites and the ground is slick. Through the storm, the glow of the stolen stones shows faintly ahead."),
        ("Falling Ice",
         "The blasts of the Poacher's rockets have cracked the ice of the mountain. Icicles hang over every "
         "path and drop at the slightest tremble. A shadow on the snow is the only warning."),
        ("The Keepers' Slides",
         "Long ago the keepers carved slides into the glaciers to carry them down the mountain in a flash. "
         "They are still there, smooth as glass. Slide low and fast, and danger passes over your head."),
        ("The Great Leaper",
         "In the last valley before the fortress lives the Great Leaper, who shakes the mountain with every "
         "jump. Icicles rain down whenever he lands, and among them hangs a purple one that the keepers left "
         "for a day like this. Kick it into him, and the third Varoo stone is yours."),
        ("The Fortress Gate",
         "The Poacher's fortress is built from the trunks of a thousand stolen trees. Its gate is guarded by "
         "everyone he hired along the way. Inside, the glow of his last stone pulses like a heartbeat."),
        ("The Poacher's Diary",
         "A page from the Poacher's own diary: \"My helpers keep the stones for me until the fortress is "
         "finished. Then the five will light my halls forever, and I will sell what glow is left. The jungle "
         "will not miss a few trees.\" He had not counted on the Leafrunner."),
        ("The Heart of the Grove",
         "The keepers' last message: \"When the five stones are together again, the heart of the Grove will "
         "beat once more, and every grey leaf will turn green.\" Behind the final door the Poacher waits with "
         "the fourth stone, his boxes piled high above him. One more run."),
    ],
    "chinese": [
        ("空荡的神殿",
         "黎明时分，叶行者爬上林地的神殿，发现那里空空如也。五块瓦卢石让丛林保持青翠，却在夜里被人偷走了。"
         "泥地上留着一个沉重的靴印，荆棘上还挂着一块破网。"),
        ("树上的告示",
         "一棵棕榈树上钉着一张告示：“招募强壮帮手，酬劳是闪亮的石头。请找偷猎者。”原来小偷有名字，"
         "而且他在招兵买马。他并不打算把石头藏在同一个地方。"),
        ("愤怒的犀牛",
         "丛林里的犀牛一向是温和的巨人。如今它们见到会动的东西就冲过去，犄角上涂着偷猎者的红色记号。"
         "踢是挡不住它们的，只有护盾或者敏捷的双脚才能闯过去。"),
        ("守护者的信",
         "神殿最后一位守护者留下一封信：“如果石头丢了，就快跑。树上的果子会借给你速度，灌木会把你藏起来。"
         "一定要在树叶变灰之前把石头带回家。”"),
        ("空中掠夺者的巢",
         "在高高的树梢之上，空中掠夺者用偷来的树枝搭了一个巢。偷猎者用第一块瓦卢石收买了他，"
         "他就守在那里，向靠得太近的人扔炸弹。只要一直跑动，落下的炸弹就躲得开。"),
        ("古老的遗迹",
         "丛林的另一边是最初的守护者留下的遗迹，一半已经被洞穴吞没。偷猎者的车子载着第二块石头开了下去。"
         "墙上的火把是新点的：有人住在黑暗里。"),
        ("石壁上的刻画",
         "最初的守护者把石头的故事刻在洞壁上。它们原本是一整颗宝石，是林地的心脏，被分成五块，"
         "好让谁也无法把它全部带走。五块石头在一起，森林就有生机；分开了，它们的光会慢慢熄灭。"),
        ("年老的剑齿虎",
         "洞穴里的剑齿虎又老又几乎看不见，一听到声音就会冲过来。偷猎者把它留在岔路口，吓退跟踪他的人。"
         "离它远一点，等它扑过来时就跳起来。"),
        ("成箱的火箭",
         "洞里堆满了印着偷猎者记号的箱子，里面是从火山上的锻造厂买来的火箭。他用瓦卢石的光来付账，"
         "把光抽进玻璃罐里。石头离开一天，丛林就更灰暗一点。"),
        ("投石巨兽",
         "洞穴尽头等着投石巨兽，他扔出的红色岩石有车子那么大。他偶尔会扔出一块蓝色的石头，"
         "守护者说那种石头可以直接踢回去。第二块瓦卢石就挂在他的腰带上。"),
        ("山上的黑烟",
         "火山上冒起了黑烟，偷猎者在那里建了一座锻造厂。他的工人把偷来的工具熔化，造成火箭和机器人。"
         "大山讨厌这些噪音，日日夜夜都在轰鸣。"),
        ("大山之火",
         "一块岩石上刻着警告：“大山醒来时，一个火球会追着奔跑的人滚过来。不要回头。找到水，把火扑灭。”"
         "叶行者读了两遍，然后拔腿就跑。"),
        ("燃烧的裂口",
         "偷猎者在山上钻了许多洞来给锻造厂加热，如今火焰一排排地从地里喷出来。它们按着稳定的节奏燃烧。"
         "先看一遍，数好拍子，再冲过去。"),
        ("钢铁工人",
         "偷猎者的机器人只会做一件事：推。它们推石头，推车子，也推挡路的任何人。它们生来没有眼睛，"
         "所以从来看不见从头顶跳过去的小个子跑者。"),
        ("灰烬里的石头",
         "偷猎者的一辆车在逃过火山时撞上了岩石，一块瓦卢石滚进了灰烬里，谁也没有发现。"
         "它至今还在那里，闪着紫光，就在主路旁边的某个地方。"),
        ("雪峰",
         "偷猎者的足迹一直通向雪山，通向群峰另一边的堡垒。山上寒风刺骨，地面又湿又滑。"
         "透过风雪，被偷走的石头的光在前方隐约可见。"),
        ("坠落的冰",
         "偷猎者的火箭炸裂了山上的冰层。每条路的上方都挂着冰柱，稍有震动就会掉下来。雪地上的影子是唯一的警告。"),
        ("守护者的滑道",
         "很久以前，守护者在冰川上凿出滑道，好一下子滑下山去。滑道至今还在，光滑得像玻璃。"
         "压低身子快速滑过去，危险就会从你头顶掠过。"),
        ("巨跳兽",
         "堡垒前的最后一座山谷里住着巨跳兽，他每跳一下，整座山都会摇晃。他一落地，冰柱就像雨点一样落下，"
         "其中挂着一根紫色的冰柱，是守护者为这一天留下的。把它踢向他，第三块瓦卢石就归你了。"),
        ("堡垒大门",
         "偷猎者的堡垒是用一千棵偷来的树干建成的。大门由他一路上雇来的所有帮手把守。"
         "堡垒里面，他最后一块石头的光像心跳一样闪动。"),
        ("偷猎者的日记",
         "偷猎者日记中的一页：“堡垒建成之前，石头由我的帮手替我保管。到时候五块石头会永远照亮我的大厅，"
         "剩下的光我就卖掉。丛林少几棵树也无所谓。”他没有料到叶行者会来。"),
        ("林地之心",
         "守护者最后的留言：“当五块石头重新聚在一起，林地之心会再次跳动，每一片灰色的叶子都会重新变绿。”"
         "最后一扇门后，偷猎者带着第四块石头等着，他的箱子高高地堆在头顶。再跑最后一次吧。"),
    ],
    "spanish": [
        ("El santuario vacío",
         "Al amanecer, Leafrunner subió al santuario de la Arboleda y lo encontró vacío. Las cinco piedras Varoo, "
         "cuyo brillo mantiene verde la selva, habían desaparecido durante la noche. En el barro quedaba la "
         "huella de una bota pesada, y de una espina colgaba un trozo de red."),
        ("Un aviso en un árbol",
         "En una palmera habían clavado un aviso: «Se buscan ayudantes fuertes. Se paga en piedras brillantes. "
         "Preguntad por el Cazador Furtivo». Así que el ladrón tenía nombre, y buscaba ayuda. No pensaba "
         "guardar las piedras en un solo lugar."),
        ("Rinocerontes furiosos",
         "Los rinocerontes de la selva siempre habían sido gigantes tranquilos. Ahora embisten contra todo lo "
         "que se mueve, con los cuernos pintados con la marca roja del Cazador Furtivo. Una patada no los "
         "detiene: solo un escudo, o unos pies rápidos, consiguen pasar."),
        ("La carta del guardián",
         "Una carta del último guardián del santuario: «Si alguna vez se pierden las piedras, corre. La fruta "
         "de los árboles te dará velocidad y los arbustos te esconderán. Trae las piedras a casa antes de que "
         "las hojas se vuelvan grises»."),
        ("El nido del Saqueador del Cielo",
         "Muy por encima de las copas, el Saqueador del Cielo ha construido un nido con ramas robadas. El "
         "Cazador Furtivo le pagó con la primera piedra Varoo, y él la vigila desde allí, lanzando bombas a "
         "quien se acerque demasiado. Las bombas caen despacio: si no te detienes, podrás esquivarlas."),
        ("Las viejas ruinas",
         "Más allá de la selva se alzan las ruinas de los primeros guardianes, medio tragadas por las cuevas. "
         "Los carros del Cazador Furtivo bajaron por allí, cargados con una segunda piedra. Las antorchas de "
         "las paredes son nuevas: alguien vive en la oscuridad."),
        ("Los grabados",
         "En las paredes de la cueva, los primeros guardianes grabaron la historia de las piedras. Antes eran "
         "una sola gema, el corazón de la Arboleda, partida en cinco para que nadie pudiera llevársela entera. "
         "Juntas mantienen viva la selva; separadas, su luz se apaga poco a poco."),
        ("El viejo dientes de sable",
         "El dientes de sable de las cuevas es viejo y casi ciego, y embiste contra cualquier ruido. El Cazador "
         "Furtivo lo dejó en el cruce para espantar a quien lo siguiera. Mantén la distancia y salta cuando se "
         "lance."),
        ("Cajas de cohetes",
         "Las cuevas están llenas de cajas con la marca del Cazador Furtivo: cohetes comprados a una forja del "
         "volcán. Los paga con el brillo de las piedras, encerrado en tarros de cristal. Cada día que las "
         "piedras siguen lejos, la selva se vuelve un poco más gris."),
        ("El Lanzapiedras",
         "Al final de las cuevas espera el Lanzapiedras, un gigante que arroja rocas rojas grandes como carros. "
         "De vez en cuando se le escapa una piedra azul, y los guardianes dicen que esas se pueden devolver de "
         "una patada. Lleva la segunda piedra Varoo en el cinturón."),
        ("Humo sobre la montaña",
         "Del volcán sube un humo negro: allí el Cazador Furtivo ha construido su forja. Sus obreros funden "
         "herramientas robadas para hacer cohetes y robots. A la montaña no le gusta el ruido, y retumba día "
         "y noche."),
        ("El fuego de la montaña",
         "Un aviso grabado en una roca: «Cuando la montaña despierta, una bola de fuego rueda tras quien corre. "
         "No mires atrás. Busca el agua y apaga el fuego». Leafrunner lo leyó dos veces y echó a correr."),
        ("Las grietas ardientes",
         "El Cazador Furtivo perforó la montaña para calentar su forja, y ahora las llamas brotan del suelo en "
         "hileras. Arden con un ritmo constante. Obsérvalas una vez, cuenta y luego pasa."),
        ("Obreros de hierro",
         "Los robots del Cazador Furtivo solo saben hacer una cosa: empujar. Empujan rocas, carros y a "
         "cualquiera que se cruce en su camino. Los construyeron sin ojos, así que nunca ven al pequeño "
         "corredor que salta por encima de ellos."),
        ("Una piedra en la ceniza",
         "Mientras huía por el volcán, uno de los carros del Cazador Furtivo chocó con una roca, y una piedra "
         "Varoo cayó rodando a la ceniza. Nadie se dio cuenta. Todavía sigue allí, con su brillo morado, en "
         "algún lugar fuera del camino principal."),
        ("Los picos nevados",
         "El rastro del Cazador Furtivo sube hacia la nieve, hacia su fortaleza al otro lado de los picos. "
         "Aquí arriba el viento muerde y el suelo resbala. Entre la tormenta, el brillo de las piedras robadas "
         "se ve a lo lejos."),
        ("Hielo que cae",
         "Las explosiones de los cohetes del Cazador Furtivo han agrietado el hielo de la montaña. Sobre cada "
         "camino cuelgan carámbanos que caen al menor temblor. Una sombra en la nieve es el único aviso."),
        ("Los toboganes de los guardianes",
         "Hace mucho tiempo, los guardianes tallaron toboganes en los glaciares para bajar la montaña en un "
         "instante. Todavía siguen allí, lisos como el cristal. Deslízate agachado y rápido, y el peligro "
         "pasará por encima de tu cabeza."),
        ("El Gran Saltador",
         "En el último valle antes de la fortaleza vive el Gran Saltador, que hace temblar la montaña con cada "
         "salto. Cada vez que aterriza llueven carámbanos, y entre ellos cuelga uno morado que los guardianes "
         "dejaron para un día como este. Lánzaselo de una patada, y la tercera piedra Varoo será tuya."),
        ("La puerta de la fortaleza",
         "La fortaleza del Cazador Furtivo está hecha con los troncos de mil árboles robados. Su puerta la "
         "vigilan todos los que contrató por el camino. Dentro, el brillo de su última piedra late como un "
         "corazón."),
        ("El diario del Cazador Furtivo",
         "Una página del diario del propio Cazador Furtivo: «Mis ayudantes me guardan las piedras hasta que "
         "termine la fortaleza. Entonces las cinco iluminarán mis salones para siempre, y venderé el brillo "
         "que sobre. La selva no echará de menos unos cuantos árboles». No contaba con Leafrunner."),
        ("El corazón de la Arboleda",
         "El último mensaje de los guardianes: «Cuando las cinco piedras vuelvan a estar juntas, el corazón "
         "de la Arboleda latirá de nuevo, y cada hoja gris volverá a ser verde». Tras la última puerta espera "
         "el Cazador Furtivo con la cuarta piedra, y sus cajas apiladas muy alto sobre él. Una carrera más."),
    ],
    "french": [
        ("Le sanctuaire vide",
         "À l'aube, Leafrunner grimpa jusqu'au sanctuaire du Bosquet et le trouva vide. Les cinq pierres Varoo, "
         "dont l'éclat garde la jungle verte, avaient été emportées pendant la nuit. Dans la boue restait "
         "l'empreinte d'une lourde botte, et un lambeau de filet pendait à une épine."),
        ("Une affiche sur un arbre",
         "Une affiche était clouée à un palmier : « Cherche aides costauds. Payés en pierres brillantes. "
         "Demandez le Braconnier. » Le voleur avait donc un nom, et il recrutait. Il ne comptait pas garder "
         "les pierres au même endroit."),
        ("Des rhinocéros en colère",
         "Les rhinocéros de la jungle avaient toujours été de paisibles géants. Désormais ils chargent tout ce "
         "qui bouge, les cornes peintes de la marque rouge du Braconnier. Un coup de pied ne les arrête pas : "
         "seuls un bouclier ou des pieds agiles permettent de passer."),
        ("La lettre du gardien",
         "Une lettre du dernier gardien du sanctuaire : « Si les pierres sont un jour perdues, cours. Les "
         "fruits des arbres te prêteront leur vitesse et les buissons te cacheront. Ramène les pierres avant "
         "que les feuilles ne deviennent grises. »"),
        ("Le nid du Pillard du Ciel",
         "Tout en haut des arbres, le Pillard du Ciel s'est construit un nid de branches volées. Le Braconnier "
         "l'a payé avec la première pierre Varoo, et il la garde là-haut en lâchant des bombes sur quiconque "
         "approche. Les bombes tombent lentement : qui ne s'arrête pas les évite."),
        ("Les vieilles ruines",
         "Au-delà de la jungle se dressent les ruines des premiers gardiens, à moitié englouties par les "
         "grottes. Les chariots du Braconnier y sont descendus, chargés d'une deuxième pierre. Les torches "
         "des murs sont neuves : quelqu'un vit dans le noir."),
        ("Les gravures",
         "Sur les parois de la grotte, les premiers gardiens ont gravé l'histoire des pierres. Autrefois "
         "elles ne formaient qu'une seule gemme, le cœur du Bosquet, brisée en cinq pour que personne ne "
         "puisse l'emporter tout entière. Ensemble, elles gardent la forêt en vie ; séparées, leur lumière "
         "s'éteint peu à peu."),
        ("Le vieux tigre à dents de sabre",
         "Le tigre à dents de sabre des grottes est vieux et presque aveugle, et il charge au moindre bruit. "
         "Le Braconnier l'a laissé au carrefour pour effrayer ceux qui le suivent. Garde tes distances, et "
         "saute quand il fonce."),
        ("Des caisses de fusées",
         "Les grottes sont remplies de caisses marquées du signe du Braconnier : des fusées achetées à une "
         "forge du volcan. Il les paie avec l'éclat des pierres, enfermé dans des bocaux de verre. Chaque jour "
         "où les pierres restent loin, la jungle devient un peu plus grise."),
        ("Le Lanceur de Pierres",
         "Au bout des grottes attend le Lanceur de Pierres, un géant qui jette des rochers rouges gros comme "
         "des chariots. De temps en temps, une pierre bleue lui échappe, et les gardiens disent qu'on peut la "
         "lui renvoyer d'un coup de pied. Il porte la deuxième pierre Varoo à sa ceinture."),
        ("De la fumée sur la montagne",
         "Une fumée noire monte du volcan, où le Braconnier a bâti sa forge. Ses ouvriers y fondent des outils "
         "volés pour en faire des fusées et des robots. La montagne déteste ce vacarme, et elle gronde jour "
         "et nuit."),
        ("Le feu de la montagne",
         "Un avertissement gravé dans la roche : « Quand la montagne se réveille, une boule de feu roule "
         "derrière celui qui court. Ne te retourne pas. Trouve l'eau et éteins le feu. » Leafrunner le lut "
         "deux fois, puis se mit à courir."),
        ("Les failles brûlantes",
         "Le Braconnier a percé la montagne pour chauffer sa forge, et maintenant des flammes jaillissent du "
         "sol en rangées. Elles brûlent à un rythme régulier. Regarde-les une fois, compte, puis fonce."),
        ("Les ouvriers de fer",
         "Les robots du Braconnier ne savent faire qu'une chose : pousser. Ils poussent des rochers, des "
         "chariots et tous ceux qui se trouvent sur leur chemin. Ils ont été construits sans yeux, alors ils "
         "ne voient jamais le petit coureur qui leur saute par-dessus."),
        ("Une pierre dans la cendre",
         "En fuyant à travers le volcan, l'un des chariots du Braconnier a heurté un rocher, et une pierre "
         "Varoo a roulé dans la cendre. Personne ne l'a remarqué. Elle est toujours là, d'un éclat violet, "
         "quelque part à l'écart du chemin principal."),
        ("Les pics enneigés",
         "La piste du Braconnier monte dans la neige, vers sa forteresse au-delà des pics. Là-haut, le vent "
         "mord et le sol glisse. À travers la tempête, l'éclat des pierres volées se devine au loin."),
        ("La glace qui tombe",
         "Les explosions des fusées du Braconnier ont fissuré la glace de la montagne. Des stalactites de "
         "glace pendent au-dessus de chaque chemin et tombent au moindre tremblement. Une ombre sur la neige "
         "est le seul avertissement."),
        ("Les glissades des gardiens",
         "Il y a longtemps, les gardiens ont taillé des glissades dans les glaciers pour descendre la montagne "
         "en un éclair. Elles sont toujours là, lisses comme du verre. Glisse bas et vite, et le danger "
         "passera au-dessus de ta tête."),
        ("Le Grand Sauteur",
         "Dans la dernière vallée avant la forteresse vit le Grand Sauteur, qui fait trembler la montagne à "
         "chaque bond. Des stalactites pleuvent à chaque atterrissage, et parmi elles pend une stalactite "
         "violette que les gardiens ont laissée pour un jour comme celui-ci. Renvoie-la-lui d'un coup de pied, "
         "et la troisième pierre Varoo sera à toi."),
        ("La porte de la forteresse",
         "La forteresse du Braconnier est faite des troncs de mille arbres volés. Sa porte est gardée par tous "
         "ceux qu'il a engagés en chemin. À l'intérieur, l'éclat de sa dernière pierre bat comme un cœur."),
        ("Le journal du Braconnier",
         "Une page du journal du Braconnier lui-même : « Mes aides gardent les pierres pour moi jusqu'à ce que "
         "la forteresse soit finie. Alors les cinq éclaireront mes salles pour toujours, et je vendrai ce "
         "qui restera de leur éclat. La jungle ne regrettera pas quelques arbres. » Il n'avait pas compté "
         "sur Leafrunner."),
        ("Le cœur du Bosquet",
         "Le dernier message des gardiens : « Quand les cinq pierres seront de nouveau réunies, le cœur du "
         "Bosquet battra encore, et chaque feuille grise redeviendra verte. » Derrière la dernière porte, le "
         "Braconnier attend avec la quatrième pierre, ses caisses empilées très haut au-dessus de lui. Encore "
         "une course."),
    ],
}


def block(language):
    items = [{"key": k, "value": v} for k, v in UI[language].items()]
    for key, (title, text) in zip(KEYS, STORIES[language]):
        items.append({"key": key, "value": title})
        items.append({"key": key + "-desc", "value": text})
    return items


def main():
    assert len(KEYS) == 22 and len(set(KEYS)) == 22
    for language, stories in STORIES.items():
        assert len(stories) == 22, language
        path = os.path.join(ROOT, "content", "languages", language + ".json")
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        mine = block(language)
        keys = {i["key"] for i in mine}
        items = table["items"]
        # Our block stays where it first went; other keys keep their places.
        at = next((n for n, i in enumerate(items) if i["key"] in keys), len(items))
        rest = [i for i in items if i["key"] not in keys]
        at = min(at, len(rest))
        table["items"] = rest[:at] + mine + rest[at:]
        with open(path, "w", encoding="utf-8") as f:
            json.dump(table, f, indent=1, ensure_ascii=False)
            f.write("\n")
        print("wrote", len(mine), "entries into", path)


if __name__ == "__main__":
    main()
